/*
 * Drives the alpha of a CanvasGroup from the board's budButtonFlag, with a saved help flag that
 * overrides it. Start sets the alpha at once to match the current state; Update then polls both
 * flags and fades when the board's flag differs from oldDispF.
 */
#include "game/menus/home/BudButtonDisp.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(BudButtonDisp) { r.Field("checkFlagName", &BudButtonDisp::checkFlagName); }

bool BudButtonDisp::HelpFlag() {
    SaveManeger* save = saveManegerScript.Get();
    // Without a save object the answer is false, so the badge follows the board alone.
    return save && save->HelpTutorialFlagCheck(checkFlagName);
}

void BudButtonDisp::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    myCanvasG = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!myCanvasG) myCanvasG = gameObject()->AddComponent<engine::CanvasGroup>();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    oldDispF = board && board->budButtonFlag;
    helpFlag = HelpFlag();
    if (engine::CanvasGroup* g = myCanvasG.Get()) g->alpha = helpFlag ? 0.0f : (oldDispF ? 1.0f : 0.0f);
}

void BudButtonDisp::Update() {
    engine::CanvasGroup* g = myCanvasG.Get();
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    if (!g || !board) return;
    helpFlag = HelpFlag();
    if (helpFlag) {
        // A fade still running would go on writing alpha and undo the 0, so it is killed first.
        engine::Tween::Kill(g);
        g->alpha = 0;
        return;
    }
    // Acts on a change only; otherwise a new fade would start every frame.
    if (board->budButtonFlag == oldDispF) return;
    engine::Tween::Fade(
        g, [g] { return g->alpha; }, [g](float v) { g->alpha = v; }, board->budButtonFlag ? 1.0f : 0.0f, kFade);
    oldDispF = board->budButtonFlag;
}
