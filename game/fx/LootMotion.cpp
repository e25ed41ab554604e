/*
 * Drives an item's idle motion from the animator's parameters. The enter callback stores the
 * holder's resting position and scale, and the update callback offsets from that stored pose, so
 * it does nothing until a holder has been found on entry.
 */
#include "game/fx/LootMotion.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_STATE_BEHAVIOUR(LootMotion);

void LootMotion::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    engine::Transform* holder = animator.transform()->Find(kHolderName);
    // The pose is taken once: on a later entry the holder may be mid-bob, and reading it again
    // would let it drift.
    if (!holder || rested_) return;
    restPosition_ = holder->LocalPosition();
    restScale_ = holder->LocalScale();
    rested_ = true;
}

void LootMotion::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    engine::Transform* holder = animator.transform()->Find(kHolderName);
    if (!holder || !rested_) return;
    // At 3 seconds, "Itemspeed" 2 and "droptype" 0.25 this gives 1.75 turns: phase 0.75, 270
    // degrees, wave -1.
    const float turns = state.normalizedTime * state.length * animator.GetFloat("Itemspeed") / kTurnSeconds +
                        animator.GetFloat("droptype");
    const float phase = turns - std::floor(turns);
    const float wave = std::sin(phase * 360.0f * engine::math::Deg2Rad);
    if (animator.GetBool("rotate")) holder->SetLocalEulerAngles({0, phase * 360.0f, 0});
    if (animator.GetBool("updown")) holder->SetLocalPosition(restPosition_ + engine::Vector3{0, kBob * wave, 0});
    if (animator.GetBool("scale")) holder->SetLocalScale(restScale_ * (1.0f + kPulse * wave));
}
