/*
 * Update turns the ring a little each frame while tweens drive its size. SpMoveImageScaleIn grows
 * it from nothing, then ScaleUp and ScaleDown start one another from their completion callbacks
 * until SpMoveImageScaleOut shrinks it. Start has to run first, as it fills in the turn and the
 * sizes.
 */
#include "game/ui/HpMagicCircle.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(HpMagicCircle) {
    r.Field("speed", &HpMagicCircle::speed);
    r.Method("SpMoveImageScaleIn", &HpMagicCircle::SpMoveImageScaleIn);
    r.Method("SpMoveImageScaleOut", &HpMagicCircle::SpMoveImageScaleOut);
    r.Method("ScaleUp", &HpMagicCircle::ScaleUp);
    r.Method("ScaleDown", &HpMagicCircle::ScaleDown);
}

namespace {
constexpr float kDegreesPerSpeed = 45.0f;
}

void HpMagicCircle::Start() {
    // Clockwise on screen: about the axis pointing out of it.
    newRotation = {0, 0, -kDegreesPerSpeed * speed};
    rect = transform();
    work0 = {0, 0, 0};
    work1 = {1.6f, 1.6f, 1.6f};
    work2 = {1.9f, 1.9f, 1.9f};
    seq = engine::Sequence::Create();
}

void HpMagicCircle::Update() {
    engine::Transform* t = transform();
    nowDirection = t->Rotation();
    // The frame time is the share taken of the one-second turn: at speed 1 a frame of 0.02 s turns
    // 45 * 0.02 = 0.9 degrees.
    t->SetRotation(
        engine::math::Slerp(nowDirection, nowDirection * engine::math::Euler(newRotation), engine::Time::DeltaTime()));
}

void HpMagicCircle::SpMoveImageScaleIn() {
    engine::Tween::Pause(transform());
    transform()->SetLocalScale(work0);
    // Replaces the 1.6 from Start, so ScaleDown settles at 1.3 as well.
    work1 = {1.3f, 1.3f, 1.3f};
    engine::Tween::Scale(transform(), work1, 0.5f).Link(this).OnComplete([this] { ScaleUp(); });
}

// One round of the pulse lasts 1.5 + 0.1 + 0.1 + 0.4 = 2.1 s, delays included.
void HpMagicCircle::ScaleUp() {
    engine::Tween::Scale(transform(), work2, 0.1f).Delay(1.5f).Link(this).OnComplete([this] { ScaleDown(); });
}

void HpMagicCircle::ScaleDown() {
    engine::Tween::Scale(transform(), work1, 0.4f).Delay(0.1f).Link(this).OnComplete([this] { ScaleUp(); });
}

void HpMagicCircle::SpMoveImageScaleOut() {
    // The new scale tween takes the place of the pulse, whose chain ends with it.
    engine::Tween::Pause(transform());
    engine::Tween::Scale(transform(), work0, 0.5f);
}
