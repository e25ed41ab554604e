/*
 * Turns the chest's lid from the animator's state: entering a state other than "Open" shuts it at
 * once, and "Open" raises it frame by frame with the state's progress. A chest without the hinge
 * child is left alone.
 */
#include "game/menus/items/ChestLidMotion.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

ENGINE_STATE_BEHAVIOUR(ChestLidMotion);

engine::Transform* ChestLidMotion::Hinge(engine::Animator& animator) { return animator.transform()->Find(kHingeName); }

void ChestLidMotion::Swing(engine::Transform& hinge, float amount) {
    // An amount of 0 is shut, 0.5 gives -55 degrees and 1 the full -110.
    hinge.SetLocalRotation(engine::math::Euler(engine::Vector3{kOpenAngle * amount, 0, 0}));
}

void ChestLidMotion::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (engine::Transform* hinge = Hinge(animator); hinge && !state.IsName("Open")) Swing(*hinge, 0);
}

void ChestLidMotion::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    if (!state.IsName("Open")) return;
    engine::Transform* hinge = Hinge(animator);
    if (!hinge) return;
    // normalizedTime runs past 1 once the pass is over; the clamp holds the lid open.
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    // Eases in and out: t of 0.25 gives about 0.16, or -17 degrees, and 0.5 gives 0.5.
    Swing(*hinge, t * t * (3 - 2 * t));
}
