/*
 * Poses the heroine's body parts in code from the state her animator is in. Start looks up the
 * animator, the rigidbody and the parts once and remembers where the hips rest. Each LateUpdate
 * then turns the current state's hash into a Motion, reduces the state's time to 0..1 and writes
 * fresh angles to hips, arms and legs. Only walkPhase_ carries over from frame to frame; the rest
 * is computed anew, so a pose leaves nothing behind when the state changes.
 */
#include "game/player/HeroinePose.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"

ENGINE_REGISTER(HeroinePose) {}

namespace {

using Motion = HeroinePose::Motion;

constexpr float kPi = 3.14159265f;
constexpr float kWalkSpeed = 5.5f;  // metres a second at a full stick

// Expects t in 0..1. The slope is 0 at both ends, so the pieces of Arc join without a jerk.
float Smooth(float t) { return t * t * (3 - 2 * t); }

// Wind-up, strike, recovery: a value that runs a -> b -> c -> d over the state.
float Arc(float t, float a, float b, float c, float d) {
    // SlashRight's yaw uses 0, 80, -100, -20: it winds up to 80 at t = 0.25, passes -10 at 0.4,
    // reaches -100 at 0.55 and settles at -20 at 1.
    if (t < 0.25f) return a + (b - a) * Smooth(t / 0.25f);
    if (t < 0.55f) return b + (c - b) * Smooth((t - 0.25f) / 0.3f);
    return c + (d - c) * Smooth(std::min(1.0f, (t - 0.55f) / 0.45f));
}

// The names carry the layer prefix because they are hashed and compared with fullPathHash. A name
// spelled differently from the controller's state falls back to Idle without any message.
const std::pair<const char*, Motion> kMotions[] = {
    {"Base Layer.Idle_C", Motion::Idle},
    {"Base Layer.Idle_B", Motion::Idle},
    {"Base Layer.ChargeIdle", Motion::Idle},
    {"Base Layer.Locomotion", Motion::Walk},
    {"Base Layer.Walk_back", Motion::Walk},
    {"Base Layer.Atk1", Motion::SlashRight},
    {"Base Layer.Atk3left", Motion::SlashRight},
    {"Base Layer.Atk2", Motion::SlashLeft},
    {"Base Layer.Atk3right", Motion::SlashLeft},
    {"Base Layer.Atk5", Motion::Overhead},
    {"Base Layer.Atk3jumpAtk", Motion::Overhead},
    {"Base Layer.ChargeSpAtk", Motion::Overhead},
    {"Base Layer.Atk4", Motion::Uppercut},
    {"Base Layer.AtkSp1SkillTurn", Motion::Spin},
    {"Base Layer.AtkSpSkillTurnFinish", Motion::Overhead},
    {"Base Layer.Atk3leftright", Motion::Spin},
    {"Base Layer.BalletSPAtk1", Motion::Spin},
    {"Base Layer.AtkSp3QuadCombo", Motion::Spin},
    {"Base Layer.holyExplosion", Motion::Spin},
    {"Base Layer.deathExplosion", Motion::Spin},
    {"Base Layer.AtkSp2SkillRush", Motion::Rush},
    {"Base Layer.Damaged", Motion::Hurt},
    {"Base Layer.LightDamage", Motion::Hurt},
    {"Base Layer.KnockBack", Motion::Hurt},
    {"Base Layer.BlackOut", Motion::Stun},
    {"Base Layer.Die", Motion::Down},
};

}  // namespace

HeroinePose::Motion HeroinePose::MotionOf(int hash) {
    // The names are hashed once, on the first call; later calls only scan the finished table.
    static const auto table = [] {
        std::array<std::pair<int, Motion>, std::size(kMotions)> t{};
        for (size_t i = 0; i < std::size(kMotions); ++i)
            t[i] = {engine::Animator::StringToHash(kMotions[i].first), kMotions[i].second};
        return t;
    }();
    for (const auto& [h, m] : table)
        if (h == hash) return m;
    return Motion::Idle;
}

engine::Vector3 HeroinePose::ArmAngles(Motion m, float t) {
    switch (m) {
        case Motion::SlashRight: return {-72, Arc(t, 0, 80, -100, -20), 0};
        case Motion::SlashLeft: return {-72, Arc(t, 0, -90, 90, 20), 0};
        case Motion::Overhead: return {Arc(t, -60, -200, -20, -40), 0, 0};
        case Motion::Uppercut: return {Arc(t, -30, -10, -170, -90), 20, 0};
        case Motion::Spin: return {-75, 90, 0};
        case Motion::Rush: return {-20, 0, 0};
        case Motion::Hurt: return {-40, 30, 0};
        case Motion::Down: return {-150, 0, 0};
        case Motion::Stun: return {-10, 0, 20};
        case Motion::Walk:
        case Motion::Idle: break;
    }
    // Walk and Idle share this resting angle; LateUpdate adds the swing for Walk.
    return {-25, 0, 8};
}

void HeroinePose::Start() {
    anim_ = gameObject()->GetComponent<engine::Animator>();
    body_ = gameObject()->GetComponent<engine::Rigidbody>();
    engine::Transform* root = transform();
    hips_ = root->Find(kHipsName);
    rightArm_ = root->Find(kRightArmName);
    leftArm_ = root->Find(kLeftArmName);
    leftLeg_ = root->Find(kLeftLegName);
    rightLeg_ = root->Find(kRightLegName);
    // LateUpdate adds its lift to this rest position, not to the current one, so lifts do not pile
    // up over the frames.
    if (engine::Transform* h = hips_.Get()) hipsRest_ = h->LocalPosition();
}

void HeroinePose::LateUpdate() {
    const engine::Animator* a = anim_.Get();
    if (!a) return;
    const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    const Motion m = MotionOf(info.fullPathHash);
    // A looping state keeps only the fraction, so 2.3 becomes 0.3. Other states are clamped, so
    // 1.7 becomes 1 and the final pose is held.
    const float t = info.loop ? info.normalizedTime - std::floor(info.normalizedTime)
                              : std::min(1.0f, std::max(0.0f, info.normalizedTime));

    // The stride follows how fast her body really moves.
    float speed = 0;
    // Vertical speed is left out, so falling does not lengthen the stride. At 2.75 m/s the speed
    // is 0.5 and the legs swing 17.5 degrees; outside Walk it stays 0 and the legs hang straight.
    if (const engine::Rigidbody* body = body_.Get(); body && m == Motion::Walk) {
        const engine::Vector3 v = body->velocity();
        speed = std::min(1.0f, std::sqrt(v.x * v.x + v.z * v.z) / kWalkSpeed);
    }
    // One swing a second at speed 0, three at full speed. The phase also runs outside Walk,
    // because the idle bobbing is driven by it.
    walkPhase_ += engine::Time::DeltaTime() * (4.0f + 8.0f * speed) * kPi * 0.5f;
    const float stride = std::sin(walkPhase_) * 35.0f * speed;

    engine::Vector3 hipsEuler{0, 0, 0};
    float hipsLift = 0;
    switch (m) {
        // Two full turns: 720 degrees faces the same way as 0, so the end of the spin does not
        // snap.
        case Motion::Spin: hipsEuler.y = 720.0f * Smooth(t); break;
        case Motion::Rush: hipsEuler.x = 25; break;
        case Motion::Hurt: hipsEuler.x = -15; break;
        case Motion::Down:
            hipsEuler.x = -80 * Smooth(t);
            hipsLift = -0.55f * Smooth(t);
            break;
        // A hop that peaks at 0.25 halfway through and is back at the rest height at the end.
        case Motion::Overhead: hipsLift = 0.25f * std::sin(kPi * t); break;
        case Motion::Idle: hipsLift = 0.01f * std::sin(walkPhase_ * 0.5f); break;
        default: break;
    }
    if (engine::Transform* h = hips_.Get()) {
        h->SetLocalEulerAngles(hipsEuler);
        h->SetLocalPosition(hipsRest_ + engine::Vector3{0, hipsLift, 0});
    }
    engine::Vector3 arm = ArmAngles(m, t);
    if (m == Motion::Walk) arm.x += stride;
    if (engine::Transform* r = rightArm_.Get()) r->SetLocalEulerAngles(arm);
    // The left arm swings against the left leg and the right arm with it, as in a normal walk.
    if (engine::Transform* l = leftArm_.Get()) l->SetLocalEulerAngles({-stride - 10, 0, -8});
    if (engine::Transform* l = leftLeg_.Get()) l->SetLocalEulerAngles({stride, 0, 0});
    if (engine::Transform* r = rightLeg_.Get()) r->SetLocalEulerAngles({-stride, 0, 0});
}
