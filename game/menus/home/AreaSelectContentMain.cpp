/*
 * Makes the area boards of the chosen tower and fills in what they show. Start copies the manager
 * links from the GameMaster component, notes the area count and the tower's number and folder
 * name, and begins a short wait. AreaBoardsMake then makes one board per area, looks the area up
 * in the save data, sets the board's fields and calls its Show.
 */
#include "game/menus/home/AreaSelectContentMain.h"

#include "engine/core/Engine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/resources/Template.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/GameMaster.h"
#include "game/menus/home/AreaSelectNumberBoardMain.h"
#include "game/stage/MiniMapManeger.h"
#include "game/ui/UIManeger.h"

ENGINE_REGISTER(AreaSelectContentMain) {}

void AreaSelectContentMain::Start() {
    if (engine::GameObject* o = engine::Find("GameMaster")) {
        gameMasterObj = o;
        gameMasterScript = o->GetComponent<GameMaster>();
    }
    if (GameMaster* hub = gameMasterScript.Get()) {
        miniMapManeger = hub->miniMapManeger;
        saveManegerScript = hub->saveManegerScript;
        uiManegerScript = hub->uiManegerScript;
        translattionManeger = hub->translattionManeger;
    }
    // Read once, before the wait, so the mini maps must have set their count by now; a count of 0
    // makes no boards.
    if (MiniMapManeger* maps = miniMapManeger.Get()) areaCnt = maps->AreaSelectMinimapCnt;
    if (UIManeger* ui = uiManegerScript.Get()) {
        towerNum = ui->SelectTowerNumber;
        towerName = ui->StageAreaFolderNameGet(towerNum);
    }
    areaSelectNumberBoardObj = engine::Template::Load(kBoardTemplate);
    StartRoutine(StartWait());
}

engine::Routine AreaSelectContentMain::StartWait() {
    co_await engine::Wait(0.3);
    AreaBoardsMake();
}

void AreaSelectContentMain::AreaBoardsMake() {
    UIManeger* ui = uiManegerScript.Get();
    SaveManeger* save = saveManegerScript.Get();
    if (!ui || !save || !areaSelectNumberBoardObj) return;
    for (int a = 0; a < areaCnt; ++a) {
        engine::GameObject* o = areaSelectNumberBoardObj->Instantiate(world(), transform());
        if (!o) return;
        auto* board = o->GetComponent<AreaSelectNumberBoardMain>();
        // The tower's folder name followed by the area's is the key for both save lookups below.
        work = towerName + ui->AreaNameFolderNameGet(towerNum, a);
        if (!board) continue;
        board->clearText.clear();
        // A non-zero value opens the area, and the cleared text needs the clear flag as well, so
        // an area can be open without being cleared.
        if (save->ClearStageDataGet(work) != 0) {
            board->StageLockText.clear();
            if (save->AreaClearFlagGet(work))
                board->clearText = ManegerLinks::Translate(translattionManeger, kClearedText);
        } else {
            // The first area is never locked.
            board->StageLockText = a != 0 ? ManegerLinks::Translate(translattionManeger, kLockedText) : std::string();
        }
        // Areas count from 0 here and from 1 on the board. Show copies the fields to the screen,
        // so it has to come after they are all set.
        board->areaNumber = a + 1;
        board->Show();
    }
}
