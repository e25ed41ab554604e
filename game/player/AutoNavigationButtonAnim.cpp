/*
 * Starts an endless routine that moves the object out by a fixed offset and bounces it back, one
 * round taking about 0.9 seconds (0.4 + 0.1 + 0.4).
 */
#include "game/player/AutoNavigationButtonAnim.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(AutoNavigationButtonAnim) {
    r.Field("moveDirectionX", &AutoNavigationButtonAnim::moveDirectionX);
    r.Field("moveDirectionY", &AutoNavigationButtonAnim::moveDirectionY);
}

void AutoNavigationButtonAnim::Start() {
    nowPos = transform()->LocalPosition();
    movePos = {moveDirectionX, moveDirectionY, 0};
    StartRoutine(NudgeLoop());
}

engine::Routine AutoNavigationButtonAnim::NudgeLoop() {
    constexpr float kDelay = 0.4f;
    constexpr float kMove = 0.1f;
    constexpr float kBack = 0.4f;
    for (;;) {
        co_await engine::Wait(kDelay);
        engine::Tween::LocalMove(transform(), transform()->LocalPosition() + movePos, kMove);
        // Waits as long as the move lasts, so the way back starts when the way out is done.
        co_await engine::Wait(kMove);
        // Returns to the position stored in Start, not by the opposite offset, so small errors
        // cannot add up over the rounds.
        engine::Tween::LocalMove(transform(), nowPos, kBack).Ease(engine::Ease::OutBounce);
        co_await engine::Wait(kBack);
    }
}
