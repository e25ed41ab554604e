#pragma once
// A treasure box of a tower floor, placed by the stage builder from the object
// map. Touched while closed and outside a battle it asks the UI manager's treasure
// question; confirmed, it opens once: scores, records itself, rolls its drop table
// and spills SP gems, the SP and one drop per rolled item.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/resources/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Animator;
}
class GameMaster;
class ItemManeger;

class RewadTreasureBox : public engine::Component {
public:
    static constexpr const char* kDropTemplatePath = "prefab/UiItem/DropItems";
    // Drops of SP gems show one of these items (the gem models); the gems are never stocked.
    static constexpr int kFirstGemItemID = 7;

    int dropRewardItemTableID = 0;
    int treasureBoxKind = 0;  // 0 normal, 1 normal and never recorded, 2 rare
    int treasureBoxID = 0;
    int posX = 0;
    int posY = 0;
    float dropRate = 0.1f;
    std::shared_ptr<const engine::Template> dropItemObj;
    engine::Ref<engine::GameObject> rewardTreasureBoxEffect;
    bool opened = false;
    bool firstTouch = true;
    engine::Ref<engine::Animator> m_Animator;
    float spwork = 0;
    std::array<int, 8> dropItemIDdata{};
    engine::Ref<engine::GameObject> mylootDrop;
    std::string m1, m2, m3;
    std::string treasureBoxMessage1 = "ターゲット：宝箱";
    std::string treasureBoxMessage2 = "アイテムの入った箱。";
    std::string treasureBoxMessage3 = "宝箱を開けますか？";
    std::string rewardTreasureBoxMessage1 = "ターゲット：レア宝箱";
    std::string rewardTreasureBoxMessage2 = "一回のみ開けられる箱。";
    std::string rewardTreasureBoxMessage3 = "宝箱を開けますか？";
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<ItemManeger> itemManegerScript;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    void OpenRewardTreasureBox();
    void InstantiateDrops(int count);
    void SpawnDrops(int count) { InstantiateDrops(count); }
    void CalcGetSpEXP();
    // The number of rolled items in the last opening.
    int RolledCount() const { return rolled_; }

private:
    void TreasureBoxMessage();
    engine::Routine InstantiateDropsRtn(int count);
    engine::GameObject* MakeDrop(int itemID, bool taken);
    bool started_ = false;
    int rolled_ = 0;
};
