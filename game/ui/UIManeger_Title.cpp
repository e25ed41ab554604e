// The title's start-up: wait for the saved state, then build the open lists; and
// the way back to the opening scene.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/SaveManeger.h"
#include "game/fx/AudioManeger.h"
#include "game/ui/UIManeger.h"

engine::Routine UIManeger::MainTitleSaveDataWait() {
    // No time limit: the save manager always ends with both flags set.
    while (!(saveManegerScript && saveManegerScript->saveFileInitOK && saveManegerScript->loadCompleteFlag))
        co_await engine::NextFrame();
    stageAreaNameBuffer = saveManegerScript->OpenStageAreaDataMakeInit();
    AllTowerCount = static_cast<int>(stageAreaNameBuffer.size()) - 1;
    arenaStageNameBuffer = saveManegerScript->OpenArenaStageDataMakeInit();
    AllArenaCount = static_cast<int>(arenaStageNameBuffer.size()) - 1;
    BattleArenaMapSet();
    if (audioManegerScript) audioManegerScript->MasterVolumeFadeInPause(0.1f);
}

void UIManeger::OpeningBackButton() {
    if (saveManegerScript) saveManegerScript->TowerSelectNumberBakSave(SelectTowerNumber);
    StartRoutine(OpeningBack());
}

engine::Routine UIManeger::OpeningBack() {
    if (audioManegerScript) audioManegerScript->StartRoutine(audioManegerScript->MasterVolumeFadeOut(0.5f));
    co_await engine::Wait(1.0);
    engine::Engine::Current().scenes().LoadScene("Scene/OpeningScene");
    co_await engine::NextFrame();
}
