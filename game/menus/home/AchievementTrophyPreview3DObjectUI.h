#pragma once
// The trophy of the achievement shown: bronze, silver or gold by its points. It
// waits until the list has been built, then changes the trophy whenever the
// shown achievement changes.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class BlackBoard;
class SaveManeger;

class AchievementTrophyPreview3DObjectUI : public engine::Component {
public:
    static constexpr std::array<const char*, 3> kTrophyPaths{
        "Prefab/UiItem/AchievementBronze", "Prefab/UiItem/AchievementSilver", "Prefab/UiItem/AchievementGold"};
    static constexpr int kNoIndex = 999;

    std::array<std::shared_ptr<const engine::Template>, 3> trophyPrefab;
    int oldIndex = kNoIndex;
    bool startF = false;
    int maxValue = 0;
    engine::Ref<engine::GameObject> oldTrophy;

    void Awake() override;
    void Start() override;
    void Update() override;
    void TrophyInstansce(int index);

private:
    engine::Routine WaitForList();
    engine::Ref<BlackBoard> board;
    engine::Ref<SaveManeger> saveManegerScript;
};
