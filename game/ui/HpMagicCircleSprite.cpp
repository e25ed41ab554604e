/*
 * Turns the ring each frame and gives its scale one owner at a time: a tween while it grows or
 * shrinks, Update while it breathes. `startFlag` marks the second case; ScaleUp sets it when the
 * grow tween completes, and both scale methods clear it before they start a tween.
 */
#include "game/ui/HpMagicCircleSprite.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/services/Screen.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

ENGINE_REGISTER(HpMagicCircleSprite) {
    r.Field("speed", &HpMagicCircleSprite::speed);
    r.Method("SpMoveImageScaleIn", &HpMagicCircleSprite::SpMoveImageScaleIn);
    r.Method("SpMoveImageScaleOut", &HpMagicCircleSprite::SpMoveImageScaleOut);
    r.Method("ScaleUp", &HpMagicCircleSprite::ScaleUp);
    r.Method("ScreenCheckInit", &HpMagicCircleSprite::ScreenCheckInit);
}

namespace {
constexpr float kDegreesPerSpeed = 45.0f;
constexpr float kRestShare = 0.8f;
}  // namespace

void HpMagicCircleSprite::Start() {
    newRotation = {0, 0, -kDegreesPerSpeed * speed};
    rect = transform();
    my = transform();
    work0 = {0, 0, 0};
    work1 = {1, 1, 1};
    work2 = {1.2f, 1.2f, 1.2f};
    HorizonMag = 1.25f;
    VerticalMag = 0.8f;
    startFlag = false;
    time = static_cast<float>(engine::Time::GameTime());
}

// A square screen counts as portrait and gets the smaller factor.
float HpMagicCircleSprite::Magnification() const {
    return engine::Screen::Width() > engine::Screen::Height() ? HorizonMag : VerticalMag;
}

void HpMagicCircleSprite::Update() {
    engine::Transform* t = transform();
    nowDirection = t->Rotation();
    t->SetRotation(
        engine::math::Slerp(nowDirection, nowDirection * engine::math::Euler(newRotation), engine::Time::DeltaTime()));
    if (startFlag) ScreenCheckInit();
}

void HpMagicCircleSprite::SpMoveImageScaleIn() {
    // Cleared first, or the next Update would overwrite the scale the tween is setting.
    startFlag = false;
    engine::Tween::Pause(transform());
    transform()->SetLocalScale(work0);
    // Ends at the lowest size of the breathing: 1.25 * 0.8 = 1.0 in landscape, 0.8 * 0.8 = 0.64 in
    // portrait.
    engine::Tween::Scale(transform(), work1 * Magnification() * kRestShare, 0.5f).Link(this).OnComplete([this] {
        ScaleUp();
    });
}

void HpMagicCircleSprite::ScaleUp() { startFlag = true; }

void HpMagicCircleSprite::ScreenCheckInit() {
    // Subtracted in double, so a long game time is not rounded to float before the difference is
    // taken.
    const double elapsed = engine::Time::GameTime() - static_cast<double>(time);
    deltaScale = std::sin(speed * 14.0f * static_cast<float>(elapsed * 0.85));
    // At speed 0.3 the sine repeats about every 1.76 s and is above 0.8 for only a fifth of that;
    // the ring rests at the floor in between.
    if (deltaScale < kRestShare) deltaScale = kRestShare;
    // The orientation is read anew each frame, so a turned screen resizes the ring at once.
    transform()->SetLocalScale(work1 * Magnification() * deltaScale);
}

void HpMagicCircleSprite::SpMoveImageScaleOut() {
    startFlag = false;
    engine::Tween::Pause(transform());
    engine::Tween::Scale(transform(), work0, 0.5f);
}
