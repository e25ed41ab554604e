#include "game/stage/DoorLeafMotion.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

ENGINE_STATE_BEHAVIOUR(DoorLeafMotion);

engine::Transform* DoorLeafMotion::Leaf(engine::Animator& animator) { return animator.transform()->Find(kLeafName); }

float DoorLeafMotion::OpenAmount(const engine::Transform& leaf) {
    const float width = leaf.LocalScale().x;
    if (!(width > 0)) return 0;
    return std::clamp(leaf.LocalPosition().x / width, 0.0f, 1.0f);
}

void DoorLeafMotion::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    engine::Transform* leaf = Leaf(animator);
    if (!leaf) return;
    from_ = OpenAmount(*leaf);
    // The way is free from the moment the door starts to open, and barred from
    // the moment it starts to shut, as if the leaf were already there.
    const bool shut = !state.IsName("Open");
    for (auto* box : leaf->gameObject()->GetComponents<engine::BoxCollider>()) box->SetEnabled(shut);
}

void DoorLeafMotion::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) {
    engine::Transform* leaf = Leaf(animator);
    if (!leaf) return;
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    const float to = state.IsName("Open") ? 1.0f : 0.0f;
    engine::Vector3 p = leaf->LocalPosition();
    const float x = (from_ + (to - from_) * t) * leaf->LocalScale().x;
    // A leaf at rest is left alone: a body placed again every step is a moving one to the physics.
    if (x == p.x) return;
    p.x = x;
    leaf->SetLocalPosition(p);
}
