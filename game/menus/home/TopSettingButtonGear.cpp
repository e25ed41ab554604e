/*
 * Two tweens keep each other going through their completion callbacks: Start begins Turn1, its end
 * begins Turn2, and that end begins Turn1 again.
 */
#include "game/menus/home/TopSettingButtonGear.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

ENGINE_REGISTER(TopSettingButtonGear) {
    r.Method("Turn1", &TopSettingButtonGear::Turn1);
    r.Method("Turn2", &TopSettingButtonGear::Turn2);
}

void TopSettingButtonGear::Start() {
    rect = engine::RectTransform::Of(transform());
    Turn1();
}

void TopSettingButtonGear::Turn1() {
    // The callback holds a reference instead of a bare this, so the chain just ends if the gear is
    // gone when the tween completes.
    engine::Ref<TopSettingButtonGear> self(this);
    // Relative adds the turn to the current angle: from 0 the gear goes to 48, Turn2 brings it to
    // 45, and the next round goes to 93 and back to 90.
    engine::Tween::LocalRotate(transform(), work1, kTurnTime, engine::RotateMode::FastBeyond360)
        .Relative()
        .Delay(kPause)
        .OnComplete([self] {
            if (TopSettingButtonGear* gear = self.Get()) gear->Turn2();
        });
}

void TopSettingButtonGear::Turn2() {
    engine::Ref<TopSettingButtonGear> self(this);
    engine::Tween::LocalRotate(transform(), work2, kSettleTime, engine::RotateMode::FastBeyond360)
        .Relative()
        .OnComplete([self] {
            if (TopSettingButtonGear* gear = self.Get()) gear->Turn1();
        });
}
