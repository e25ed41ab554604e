#pragma once
// The heroine's body of primitives has no clips to play, so this poses it from her
// animator's state every frame: legs and arms swing while she walks, the weapon
// arm sweeps through each attack state's arc over the state's time, spins turn
// her whole body, and hits and death bend it. The physics body and the
// controller never see any of it: it moves only the parts below "Hips".
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Rigidbody;
}  // namespace engine

class HeroinePose : public engine::Component {
public:
    // How a state moves the body.
    enum class Motion { Idle, Walk, SlashRight, SlashLeft, Overhead, Uppercut, Spin, Rush, Hurt, Down, Stun };

    static constexpr const char* kHipsName = "Hips";
    static constexpr const char* kRightArmName = "RightArm";
    static constexpr const char* kLeftArmName = "LeftArm";
    static constexpr const char* kLeftLegName = "LegL";
    static constexpr const char* kRightLegName = "LegR";

    void Start() override;
    void LateUpdate() override;

    // The motion of a state (by its full-path hash); Idle for states it does not know.
    static Motion MotionOf(int fullPathHash);
    // The right arm's local Euler angles for a motion at time t (0..1 of the state).
    static engine::Vector3 ArmAngles(Motion m, float t);

private:
    engine::Ref<engine::Animator> anim_;
    engine::Ref<engine::Rigidbody> body_;
    engine::Ref<engine::Transform> hips_, rightArm_, leftArm_, leftLeg_, rightLeg_;
    engine::Vector3 hipsRest_{0, 0, 0};
    float walkPhase_ = 0;
};
