#pragma once
// On the "Open" and "Close" states of a door's animator: slides the door's leaf
// (its child "DoorLeaf", shut when centred at x 0 in the door) sideways by one
// leaf width over the state's pass, and back; the leaf's boxes bar the way only
// while the door is shut or shutting. A state entered half way (a close cut
// short by an open) carries on from where the leaf stands.
#include "engine/anim/StateMachineBehaviour.h"

namespace engine {
class Transform;
}

class DoorLeafMotion : public engine::StateMachineBehaviour {
public:
    static constexpr const char* kLeafName = "DoorLeaf";

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    // How far open the leaf stands: 0 shut, 1 open.
    static float OpenAmount(const engine::Transform& leaf);

private:
    static engine::Transform* Leaf(engine::Animator& animator);

    float from_ = 0;  // how far open the leaf stood when the state began
};
