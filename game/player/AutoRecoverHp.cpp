#include "game/player/AutoRecoverHp.h"

#include "engine/core/TypeBuilder.h"

ENGINE_REGISTER(AutoRecoverHp) { r.Method("AutoRecoverInit", &AutoRecoverHp::AutoRecoverInit); }

void AutoRecoverHp::AutoRecoverInit() {
    // Every room battle judges the heroine's need for potions afresh.
    maxDamage = 0;
    maxDamageHpRate = 0;
    damageAverage = 0;
    damageAverageHpRate = 0;
    recoverPotionQue.clear();
    recoverQueTotal = 0;
    itemUseZCoolTime = 0;
    maxRecoverRate = 0.9f;
}
