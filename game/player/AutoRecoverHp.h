#pragma once
// Automatic potion use on the heroine: the switch `AutoRecoverFlag` and the
// per-room reset `AutoRecoverInit`.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class AutoRecoverHp : public engine::Component {
public:
    // One queued potion: its grade and recovery ratio.
    struct RecoverQueItem {
        int itemID = 0;
        float ratio = 0;
    };

    std::vector<RecoverQueItem> recoverPotionQue;
    float itemUseZCoolTime = 0;
    float recoverQueTotal = 0;
    float maxRecoverRate = 0.9f;
    int64_t maxDamage = 0;
    float maxDamageHpRate = 0;
    int64_t damageAverage = 0;
    float damageAverageHpRate = 0;
    bool AutoRecoverFlag = false;

    void AutoRecoverInit();
};
