#include "game/menus/home/AchievementTrophyPreview3DObjectUI.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "game/data/SaveManeger.h"
#include "game/flow/BlackBoard.h"

ENGINE_REGISTER(AchievementTrophyPreview3DObjectUI) {
    r.Method("TrophyInstansce", &AchievementTrophyPreview3DObjectUI::TrophyInstansce);
}

void AchievementTrophyPreview3DObjectUI::Awake() {
    startF = false;
    oldTrophy = nullptr;
}

void AchievementTrophyPreview3DObjectUI::Start() {
    for (size_t i = 0; i < kTrophyPaths.size(); ++i) trophyPrefab[i] = engine::Template::Load(kTrophyPaths[i]);
    if (engine::GameObject* hub = engine::Find("GameMaster")) board = hub->GetComponent<BlackBoard>();
    if (engine::GameObject* o = engine::Find("SaveManeger")) saveManegerScript = o->GetComponent<SaveManeger>();
    if (BlackBoard* b = board.Get()) b->trophyViewStartFlag = false;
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
    TrophyInstansce(b->newAchievementIndex);
    oldIndex = b->newAchievementIndex;
}

void AchievementTrophyPreview3DObjectUI::TrophyInstansce(int index) {
    if (index < 0 || index >= maxValue) return;
    if (engine::GameObject* old = oldTrophy.Get()) engine::Destroy(old);
    engine::Log::Info("エラー  ", index);
    const int rank = saveManegerScript ? saveManegerScript->TorophyRankCalc(index) : 0;
    const auto& prefab = trophyPrefab[static_cast<size_t>(rank >= 0 && rank < 3 ? rank : 0)];
    oldTrophy = prefab ? engine::Instantiate(*prefab, transform()) : nullptr;
}
