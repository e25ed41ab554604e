/*
 * Fills one list board from the managers' data and reports a press on it. The list's owner sets
 * gameModeFlag and towerNumber first; parameterInit then looks up the child objects and managers
 * and writes the row's texts and marks. MenuPartsButtonPush passes the row on to the UI manager
 * and starts the next menu. Both methods do nothing more when the UI manager cannot be found.
 */
#include "game/menus/home/TowerInfoMenuParts.h"

#include "engine/core/Engine.h"
#include <string>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/SaveManeger.h"
#include "game/data/TranslattionManeger.h"
#include "game/flow/GameMaster.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(TowerInfoMenuParts) {
    r.Field("gameModeFlag", &TowerInfoMenuParts::gameModeFlag);
    r.Method("MenuPartsButtonPush", &TowerInfoMenuParts::MenuPartsButtonPush);
}

engine::Text* TowerInfoMenuParts::ChildText(const char* name) {
    engine::Transform* t = transform()->Find(name);
    return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Looks the children up by name, so renaming one in the board's template detaches it here. A child
// that is not found gives an empty reference, which parameterInit tests before each use.
void TowerInfoMenuParts::FindParts() {
    auto child = [&](const char* name) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    };
    ClearCheckImageObj = child("ClearCheckImage");
    NewStageImageObj = child("NewStageImage");
    if (engine::GameObject* thumb = child("StageThumbnailImage"))
        StageThumbnailImage = thumb->GetComponent<engine::Image>();
    towerNumTxt = ChildText("TowerNumText");
    towerNameENTxt = ChildText("TowerNameEN");
    towerNameJPTxt = ChildText("TowerNameJP");
    // The UI manager and the game master are looked up only while their references are empty; the
    // save manager is looked up on each call.
    if (!uiManegerScript)
        if (engine::GameObject* o = engine::Find("UIManeger")) uiManegerScript = o->GetComponent<UIManeger>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (!gameMasterScript)
        if (engine::GameObject* o = engine::Find("GameMaster")) gameMasterScript = o->GetComponent<GameMaster>();
    // The translator comes through the game master, so without one parameterInit shows the names
    // untranslated.
    if (GameMaster* hub = gameMasterScript.Get()) {
        translattionManeger = hub->translattionManeger;
        levelManegerScript = hub->levelManegerScript;
    }
}

// Can be called again after towerNumber or gameModeFlag changes: the level, names and both marks
// are rewritten from the new row.
void TowerInfoMenuParts::parameterInit() {
    FindParts();
    UIManeger* ui = uiManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!ui || !save) return;
    const int n = towerNumber;
    std::string level;
    std::string key;
    bool cleared = false;
    if (gameModeFlag == 0) {
        const int world = gameMasterScript ? gameMasterScript->playWorldNumber : 0;
        // A tower's shown level is its own level plus the play world's level: 30 in a world at
        // level 12 shows 42. The sum is made in 64 bits so that large levels cannot overflow an
        // int. Arena rows show their level without the world's part.
        level =
            std::to_string(static_cast<int64_t>(ui->TowerAreaLevelGet(n)) + save->WorldConditionLevelDataGet(world));
        mess = ui->StageAreaNameGet(n);
        // The folder name is the key for the cleared mark, the thumbnail and the new mark; an
        // arena row uses its ID name instead.
        key = ui->StageAreaFolderNameGet(n);
        cleared = save->AllAreaClearFlagGet(key);
        if (engine::Image* thumb = StageThumbnailImage.Get()) thumb->SetSprite(save->TowerAreaThumnailGet(key));
    } else {
        level = std::to_string(ui->ArenaStageAreaLevelGet(n));
        mess = ui->ArenaStageNameGet(n);
        key = ui->ArenaIDnameGet(n);
        cleared = save->ClearStageDataGet(key) != 0;
    }
    // The marks are switched both on and off, so a board filled a second time does not keep the
    // mark of its former row.
    if (engine::GameObject* o = ClearCheckImageObj.Get()) o->SetActive(cleared);
    if (engine::GameObject* o = NewStageImageObj.Get()) o->SetActive(save->newStageFlagGet(key));
    if (engine::Text* t = towerNumTxt.Get()) t->SetText(level);
    TranslattionManeger* words = translattionManeger.Get();
    if (engine::Text* t = towerNameENTxt.Get()) t->SetText(words ? words->TranslationMessageToEng(mess) : mess);
    if (engine::Text* t = towerNameJPTxt.Get()) t->SetText(words ? words->TranslationMessageToLocalDouble(mess) : mess);
}

void TowerInfoMenuParts::MenuPartsButtonPush() {
    // Covers a press before parameterInit has found the UI manager.
    if (!uiManegerScript) FindParts();
    UIManeger* ui = uiManegerScript.Get();
    if (!ui) return;
    // The row is stored before the next menu is started, because later screens read it from here;
    // TowerNameGet, for one, builds its label from SelectTowerNumber.
    ui->SelectTowerNumber = towerNumber;
    if (gameModeFlag == 0) ui->ButtonMethodRun("SurvivalModeMenuInit", "TowerSelectWindow(Clone)", "menuScaleOut");
    else ui->ButtonMethodRun("BattleArenaLevelSelectMenuInit", "ArenaSelectWindow(Clone)", "menuScaleOut");
}
