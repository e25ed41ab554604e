#pragma once
// The trophy of the achievement shown: bronze, silver or gold by its points. It
// waits until the list has been built, then changes the trophy whenever the
// shown achievement changes.
//
// In the result box (ResultFlag, set in its template) the index on the board is a
// page of the system message queue, and the queue holds more than the result
// achievements' descriptions: the stages a clear opened come before them, reward
// notices between them. There the stand shows the trophy of the achievement whose
// description the page shows, and none on a page of another message.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

class BlackBoard;
class SaveManeger;
class TranslattionManeger;

class AchievementTrophyPreview3DObjectUI : public engine::Component {
public:
    static constexpr std::array<const char*, 3> kTrophyPaths{
        "Prefab/UiItem/AchievementBronze", "Prefab/UiItem/AchievementSilver", "Prefab/UiItem/AchievementGold"};
    static constexpr int kNoIndex = 999;

    std::array<std::shared_ptr<const engine::Template>, 3> trophyPrefab;
    int oldIndex = kNoIndex;
    bool startF = false;
    int maxValue = 0;
    bool ResultFlag = false;
    engine::Ref<engine::GameObject> oldTrophy;

    void Awake() override;
    void Start() override;
    void Update() override;
    void TrophyInstansce(int index);
    // The index of the achievement whose description page `page` of the system
    // message queue shows, or -1.
    int AchievementOfPage(int page);

private:
    engine::Routine WaitForList();
    engine::Ref<BlackBoard> board;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
};
