#pragma once
// On the "Open" and "Closed" states of the reward chest's animator: swings the
// chest's lid (its child "LidHinge", the hinge along the lid's back edge) up
// and back over the "Open" state's pass, and shuts it on "Closed".

#include "engine/anim/StateMachineBehaviour.h"

namespace engine {
class Transform;
}

class ChestLidMotion : public engine::StateMachineBehaviour {
public:
    static constexpr const char* kHingeName = "LidHinge";
    static constexpr float kOpenAngle = -110.0f;  // degrees about the hinge's x axis

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    static engine::Transform* Hinge(engine::Animator& animator);
    static void Swing(engine::Transform& hinge, float amount);
};
