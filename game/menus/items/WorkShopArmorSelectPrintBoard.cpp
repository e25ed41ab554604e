/*
 * Steps the save's equipped armour number and brings the screen into line with it. Both push
 * handlers move the number in SaveManeger and then share Stepped, which refreshes the name and
 * level board and rebuilds the heroine's armour only when the armour id differs from oldarmorID.
 * Start must have linked the managers first; without SaveManeger a press changes nothing.
 */
#include "game/menus/items/WorkShopArmorSelectPrintBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/WorkShopArmorLevelSelectPrintBoard.h"
#include "game/ui/EquipItemControll.h"
#include "game/ui/HeroineMenuBackControll.h"

using ArmorSelect = WorkShopArmorSelectPrintBoard;

ENGINE_REGISTER(WorkShopArmorSelectPrintBoard) {
    PartPaths::Register(r, &ArmorSelect::parts, {"armorNameTxt", "workShopArmorLevelSelectPrintBoardcript"});
    r.Field("WorkshopSynthesisFlag", &ArmorSelect::WorkshopSynthesisFlag);
    r.Method("UseArmorPreviewPush", &ArmorSelect::UseArmorPreviewPush);
    r.Method("UseArmorNextPush", &ArmorSelect::UseArmorNextPush);
    r.Method("TargetArmorInfoSet", &ArmorSelect::TargetArmorInfoSet);
}

void ArmorSelect::Start() {
    ManegerLinks links("WorkShopArmorSelectPrintBoard");
    gameMasterObj = links.Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    links.Link(audioManegerScript, "AudioManeger");
    links.Link(levelManegerScript, "LevelManeger");
    links.Link(saveManegerScript, "SaveManeger");
    if (GameMaster* hub = gameMasterScript.Get()) {
        uiManegerScript = hub->uiManegerScript;
        if (engine::GameObject* heroine = hub->HeroineMenuBackObj.Get())
            heroineMenuBackControllScript = heroine->GetComponent<HeroineMenuBackControll>();
    }
    parts.Get(this, workShopArmorLevelSelectPrintBoardcript, "workShopArmorLevelSelectPrintBoardcript");
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    // EquipItemControll is fetched from the save manager's own object, so it can only be linked
    // once SaveManeger is found.
    equipItemControllScript = save->gameObject()->GetComponent<EquipItemControll>();
    if (engine::Text* t = parts.Get(this, armorNameTxt, "armorNameTxt")) t->SetText(save->NowArmorNameGet());
    // Remembering the current id here makes the first press compare with the armour already worn
    // instead of the initial 0.
    oldarmorID = save->NowArmorIDGet();
}

// Also registered as a callable method, so the name and level can be redrawn without stepping or
// touching the heroine.
void ArmorSelect::TargetArmorInfoSet() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    if (engine::Text* t = parts.Get(this, armorNameTxt, "armorNameTxt")) t->SetText(save->NowArmorNameGet());
    if (auto* board =
            parts.Get(this, workShopArmorLevelSelectPrintBoardcript, "workShopArmorLevelSelectPrintBoardcript"))
        board->ArmorLevelParameterInit();
}

void ArmorSelect::UseArmorPreviewPush() {
    if (SaveManeger* save = saveManegerScript.Get()) save->NowArmorNumberMinus();
    Stepped();
}

void ArmorSelect::UseArmorNextPush() {
    if (SaveManeger* save = saveManegerScript.Get()) save->NowArmorNumberPlus();
    Stepped();
}

// The text refresh comes before the id test because two owned entries can share an id yet differ
// in level. Going from one entry of id 7 to another of id 7 redraws the board and stops at the
// comparison, leaving the model alone.
void ArmorSelect::Stepped() {
    TargetArmorInfoSet();
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    const int id = save->NowArmorIDGet();
    if (id == oldarmorID) return;
    oldarmorID = id;
    EquipItemControll* gear = equipItemControllScript.Get();
    if (!gear) return;
    // In a synthesis screen the ChangeOnly variant is called instead.
    if (WorkshopSynthesisFlag) gear->MenuBackPlayerArmorDestroyChangeOnly();
    else gear->MenuBackPlayerArmorDestroyChange();
}
