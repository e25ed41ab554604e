/*
 * Moves the save's equipped weapon number and carries the result to the name text, the level board
 * and the menu heroine. The push handlers differ only in direction; Stepped then reads everything
 * back from SaveManeger, so the number must be moved before it runs. oldWeaponID, first filled in
 * Start, decides whether the heroine's weapon is replaced.
 */
#include "game/menus/items/WorkShopWeaponSelectPrintBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/data/LevelManeger.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/fx/AudioManeger.h"
#include "game/menus/items/WorkShopWeaponLevelSelectPrintBoard.h"
#include "game/ui/HeroineMenuBackControll.h"

using WeaponSelect = WorkShopWeaponSelectPrintBoard;

ENGINE_REGISTER(WorkShopWeaponSelectPrintBoard) {
    PartPaths::Register(r, &WeaponSelect::parts, {"weaponNameTxt", "workShopWeaponLevelSelectPrintBoardcript"});
    r.Method("UseWeaponPreviewPush", &WeaponSelect::UseWeaponPreviewPush);
    r.Method("UseWeaponNextPush", &WeaponSelect::UseWeaponNextPush);
}

void WeaponSelect::Start() {
    ManegerLinks links("WorkShopWeaponSelectPrintBoard");
    gameMasterObj = links.Find("GameMaster");
    if (engine::GameObject* o = gameMasterObj.Get()) gameMasterScript = o->GetComponent<GameMaster>();
    links.Link(audioManegerScript, "AudioManeger");
    links.Link(levelManegerScript, "LevelManeger");
    links.Link(saveManegerScript, "SaveManeger");
    // The UI manager and the heroine are reached through GameMaster, so both links stay unset when
    // it is not found.
    if (GameMaster* hub = gameMasterScript.Get()) {
        uiManegerScript = hub->uiManegerScript;
        if (engine::GameObject* heroine = hub->HeroineMenuBackObj.Get())
            heroineMenuBackControllScript = heroine->GetComponent<HeroineMenuBackControll>();
    }
    parts.Get(this, workShopWeaponLevelSelectPrintBoardcript, "workShopWeaponLevelSelectPrintBoardcript");
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    if (engine::Text* t = parts.Get(this, weaponNameTxt, "weaponNameTxt")) t->SetText(save->NowWeaponNameGet());
    // Records the weapon equipped at opening, so the first step replaces the model only if the id
    // really changes.
    oldWeaponID = save->NowWeaponIDGet();
}

void WeaponSelect::UseWeaponPreviewPush() {
    if (SaveManeger* save = saveManegerScript.Get()) save->NowWeaponNumberMinus();
    Stepped();
}

void WeaponSelect::UseWeaponNextPush() {
    if (SaveManeger* save = saveManegerScript.Get()) save->NowWeaponNumberPlus();
    Stepped();
}

// Without SaveManeger there is nothing to read back, so the old name, level and model stay.
void WeaponSelect::Stepped() {
    SaveManeger* save = saveManegerScript.Get();
    if (!save) return;
    if (engine::Text* t = parts.Get(this, weaponNameTxt, "weaponNameTxt")) t->SetText(save->NowWeaponNameGet());
    // This redraws the limit for the new entry at once; the level board's own Update brings the
    // working level over when the stored levels differ.
    if (auto* board =
            parts.Get(this, workShopWeaponLevelSelectPrintBoardcript, "workShopWeaponLevelSelectPrintBoardcript"))
        board->WeaponLevelParameterInit();
    const int id = save->NowWeaponIDGet();
    // Entries are told apart by number but models by id: a step between two entries of id 3
    // updates the texts and returns here, while a step from 3 to 4 goes on to swap the weapon.
    if (id == oldWeaponID) return;
    oldWeaponID = id;
    if (HeroineMenuBackControll* heroine = heroineMenuBackControllScript.Get())
        heroine->MenuBackPlayerWeaponDestroyChange();
}
