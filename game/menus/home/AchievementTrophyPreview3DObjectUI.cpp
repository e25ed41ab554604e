/*
 * Keeps one trophy model in step with the achievement index on the board. Awake and Start reset
 * the state and load the three templates, and WaitForList holds Update back until
 * trophyViewStartFlag is raised. From then on Update compares the index with oldIndex each frame
 * and, on a change, has TrophyInstansce swap the model, going through AchievementOfPage first in
 * the result box.
 */
#include "game/menus/home/AchievementTrophyPreview3DObjectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/ManegerLinks.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"
#include "game/ui/SystemMessageBox.h"
#include "game/ui/SystemMessageManeger.h"

ENGINE_REGISTER(AchievementTrophyPreview3DObjectUI) {
    r.Field("ResultFlag", &AchievementTrophyPreview3DObjectUI::ResultFlag);
    r.Method("TrophyInstansce", &AchievementTrophyPreview3DObjectUI::TrophyInstansce);
}

void AchievementTrophyPreview3DObjectUI::Awake() {
    startF = false;
    oldTrophy = nullptr;
}

void AchievementTrophyPreview3DObjectUI::Start() {
    // The order of kTrophyPaths matters, because the rank from TorophyRankCalc is used directly as
    // the index into this array.
    for (size_t i = 0; i < kTrophyPaths.size(); ++i) trophyPrefab[i] = engine::Template::Load(kTrophyPaths[i]);
    if (engine::GameObject* hub = engine::Find("GameMaster")) board = hub->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    // Lowered so that a flag left up by an earlier list does not end the wait at once.
    if (BlackBoard* b = board.Get()) b->trophyViewStartFlag = false;
    // A value other than 0 is needed here, or the first achievement, index 0, would not count as a
    // change and no trophy would appear.
    oldIndex = kNoIndex;
    maxValue = saveManegerScript ? saveManegerScript->NewAwardCountCheck() : 0;
    StartRoutine(WaitForList());
}

engine::Routine AchievementTrophyPreview3DObjectUI::WaitForList() {
    while (!board || !board->trophyViewStartFlag) co_await engine::NextFrame();
    startF = true;
}

void AchievementTrophyPreview3DObjectUI::Update() {
    const BlackBoard* b = board.Get();
    if (!startF || !b || b->newAchievementIndex == oldIndex) return;
    oldIndex = b->newAchievementIndex;
    if (!ResultFlag) {
        TrophyInstansce(oldIndex);
        return;
    }
    if (const int shown = AchievementOfPage(oldIndex); shown >= 0) {
        TrophyInstansce(shown);
    } else if (engine::GameObject* old = oldTrophy.Get()) {
        engine::Destroy(old);
        oldTrophy = nullptr;
    }
}

int AchievementTrophyPreview3DObjectUI::AchievementOfPage(int page) {
    const SystemMessageManeger* queue = SystemMessageBox::FindQueue();
    SaveManeger* save = saveManegerScript.Get();
    if (!queue || !save || page < 0 || static_cast<size_t>(page) >= queue->systemMessageText.size()) return -1;
    // The descriptions are queued in the list's order, other messages among them.
    int next = 0;
    // `next` is the achievement still being looked for, and each page carrying its translated
    // description uses one up. With pages stage, A, notice, B, page 3 passes A at p = 1, meets B
    // at p = 3 and returns 1, while page 2 runs out of the loop and gives -1. The match is on
    // text, so both sides must be in the same language.
    for (int p = 0; p <= page && next < maxValue; ++p) {
        if (queue->systemMessageText[static_cast<size_t>(p)] !=
            ManegerLinks::Translate(translattionManeger, save->NewAwardDescriptionGet(next)))
            continue;
        if (p == page) return next;
        ++next;
    }
    return -1;
}

void AchievementTrophyPreview3DObjectUI::TrophyInstansce(int index) {
    // Leaves before anything is destroyed, so an index outside the list keeps the present trophy.
    if (index < 0 || index >= maxValue) return;
    if (engine::GameObject* old = oldTrophy.Get()) engine::Destroy(old);
    engine::Log::Info("エラー  ", index);
    const int rank = saveManegerScript ? saveManegerScript->TorophyRankCalc(index) : 0;
    // A rank outside 0..2 falls back to the first template, bronze.
    const auto& prefab = trophyPrefab[static_cast<size_t>(rank >= 0 && rank < 3 ? rank : 0)];
    oldTrophy = prefab ? engine::Instantiate(*prefab, transform()) : nullptr;
}
