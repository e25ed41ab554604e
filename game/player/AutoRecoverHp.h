#pragma once
// Automatic potion use on the heroine. While `AutoRecoverFlag` is on it watches
// her HP and the hits of the current room, queues HP potions of three grades
// from the inventory and drinks them one at a time, at least 1.5 s apart. The
// harder the hits of the room, the earlier and the higher it heals. The gauge
// "recoverRateGuage" shows the HP level below which potions are queued.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Image;
}
class AudioManeger;
class GameMaster;
class ItemManeger;
class SaveManeger;
class StageResultManeger;
class controller;

// One queued potion: its item ID and recovery ratio of the maximum HP.
struct RecoverQueItem {
    int itemID = 0;
    float recoverRaito = 0;
    RecoverQueItem() = default;
    RecoverQueItem(int id, float ratio) : itemID(id), recoverRaito(ratio) {}
};

class AutoRecoverHp : public engine::Component {
public:
    static constexpr int kGrades = 3;
    static constexpr std::array<const char*, kGrades> kPotionNames{"HPポーションLv1", "HPポーションLv2",
                                                                   "HPポーションLv3"};
    static constexpr float kCoolTime = 1.5f;
    static constexpr const char* kGaugeName = "recoverRateGuage";

    engine::Ref<engine::GameObject> healingEffectParticle;
    engine::Ref<GameMaster> gameMasterScript;
    engine::Ref<controller> playerObjectNowScript;
    engine::Ref<AudioManeger> audioManegerScript;
    engine::Ref<SaveManeger> saveManegerScript;
    engine::Ref<StageResultManeger> StageResultManegerScript;
    engine::Ref<ItemManeger> ItemManegerScript;
    std::vector<RecoverQueItem> recoverPotionQue;
    float itemUseZCoolTime = 0;
    float recoverQueTotal = 0;
    // -1 marks a grade whose potion the item sheet does not have: never in stock.
    std::array<int, kGrades> recoverItemId{};
    std::array<float, kGrades> recoverItemRaito{0.25f, 0.5f, 0.75f};
    float maxRecoverRate = 0.9f;
    float startRecoverRate = 0.5f;
    engine::Ref<engine::Image> recoverRateGuageImage;
    int64_t maxDamageOld = 0;
    int64_t maxDamage = 0;
    float maxDamageHpRate = 0;
    int64_t damageAverage = 0;
    float damageAverageHpRate = 0;
    bool AutoRecoverFlag = false;
    RecoverQueItem recoverItemwork{0, 0};
    std::array<int, kGrades> recoverItemCount{};
    float arrivedHPrate = 0;

    void Start() override;
    void Update() override;

    void AutoRecoverInit();
    void AutoRecoverDamageSet(int64_t damage);
    void AutoRecoverHpCheck();
    void RecoverItemQueAdd(int grade);
    void recoverItemUse();
    engine::Routine EffectOff();

private:
    void FindReferences();
    // Stock of a grade; a grade without a potion in the sheet has none.
    int StockOf(int grade);
};
