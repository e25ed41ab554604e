/*
 * Chooses one of three looks for the button from a static flag on UIManeger and the counters on
 * BlackBoard, and applies it through a CanvasGroup and two face objects. The choice is made once,
 * in Start. BoostRuns is static so that other components can test for a boost by the same rule.
 */
#include "game/menus/home/BoostChansDisp.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ObjectPath.h"
#include "game/flow/BlackBoard.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(BoostChansDisp) {
    r.Field("normalObj", &BoostChansDisp::normalObjPath);
    r.Field("boostChanceObj", &BoostChansDisp::boostChanceObjPath);
}

// A null board counts as no boost, so callers may pass an unresolved reference.
bool BoostChansDisp::BoostRuns(const BlackBoard* board) {
    return board && (board->BoostChanceSPgetDouble != 0 || board->BoostChanceBattleRandUp != 0);
}

void BoostChansDisp::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterBaclCoardScript = o->GetComponent<BlackBoard>();
    canvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::GameObject* normal = engine::ObjectPath::Lazy(this, normalObj, normalObjPath);
    engine::GameObject* boost = engine::ObjectPath::Lazy(this, boostChanceObj, boostChanceObjPath);
    const BlackBoard* board = gameMasterBaclCoardScript.Get();
    // Tested first, so a pending offer wins even while a boost runs.
    if (UIManeger::boostChanceDispFlag) {
        group->alpha = 1;
        group->interactable = true;
        if (normal) normal->SetActive(true);
        if (boost) boost->SetActive(false);
    } else if (BoostRuns(board)) {
        group->alpha = 1;
        group->interactable = false;
        if (normal) normal->SetActive(false);
        if (boost) boost->SetActive(true);
    } else {
        group->alpha = 0;
        group->interactable = false;
    }
}
