/*
 * Builds a list of achievement elements from a template after a short delay. Start picks the
 * template by archiveFlag and starts BuildList, which makes the elements under this object and
 * then raises trophyViewStartFlag on the board, the signal AchievementTrophyPreview3DObjectUI
 * waits for.
 */
#include "game/menus/home/AchievementSelectContent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/menus/home/AchievementDataElement.h"

ENGINE_REGISTER(AchievementSelectContent) { r.Field("archiveFlag", &AchievementSelectContent::archiveFlag); }

void AchievementSelectContent::Start() {
    AchievementUnlockBoard =
        engine::Template::Load(archiveFlag ? "UI/AchievementAllDataElement" : "UI/AchievementDataElement");
    StartRoutine(BuildList());
}

engine::Routine AchievementSelectContent::BuildList() {
    co_await engine::Wait(kBuildDelay);
    engine::GameObject* saveObj = engine::Find("SaveManeger");
    SaveManeger* save = saveObj ? saveObj->GetComponent<SaveManeger>() : nullptr;
    NewAchievementCount = save ? save->NewAwardCountCheck() : 0;
    if (AchievementUnlockBoard)
        for (int i = 0; i < NewAchievementCount; ++i) {
            engine::GameObject* e = engine::Instantiate(*AchievementUnlockBoard, transform());
            if (!e) break;
            if (auto* element = e->GetComponent<AchievementDataElement>()) element->newAchievementIndex = i;
            obj = e;
        }
    // Raised even when the list is empty or the template did not load, so the waiting trophy stand
    // is released either way. The stand's Start clears this flag, so a signal given before that
    // Start would be lost.
    if (engine::GameObject* hub = engine::Find("GameMaster"))
        if (auto* board = hub->GetComponent<BlackBoard>()) board->trophyViewStartFlag = true;
}
