#pragma once
// The 3D chest of the result's reward boxes: asked to open (through the flag
// board), it plays its opening and drops one item per chosen reward, a tenth
// of a second apart, each waiting to be touched.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
class Template;
}  // namespace engine
class AudioManeger;
class BlackBoard;
class GameMaster;
class ItemManeger;
class TranslattionManeger;
class UIManeger;

class BossTreasurBoxReward : public engine::Component {
public:
    static constexpr const char* kDropTemplate = "prefab/UiItem/DropItems";
    static constexpr double kOpenDelay = 1.3;

    engine::Ref<engine::GameObject> gameMasterObj;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<UIManeger> uiManegerScript;
    engine::Ref<TranslattionManeger> translattionManeger;
    engine::Ref<ItemManeger> ItemManegerScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<BlackBoard> gameMasterBaclCoardScript;
    int dropRewardItemTableID = 0;
    int treasureBoxKind = 0;
    int treasureBoxID = 0;
    float dropRate = 0.1f;
    std::shared_ptr<const engine::Template> dropItemObj;
    engine::Ref<engine::GameObject> rewardTreasureBoxEffect;
    std::string rewardTreasureBoxEffectPath;  // where the template names it
    engine::Ref<engine::Animator> BossTreasurBoxReward_Animator;
    engine::Ref<engine::Transform> chestTransform;
    engine::Vector3 work1{0, 0, 0};
    engine::Ref<engine::GameObject> mylootDrop;
    std::array<int, 8> dropItemIDdata{};

    void Start() override;
    void Update() override;
    void BossTreasurSpawnDrops();
    engine::Routine InstantiateDrops();

    // Drops made by the last opening (tests read it).
    int DropsMade() const { return dropsMade_; }

private:
    int dropsMade_ = 0;
};
