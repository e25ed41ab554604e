#pragma once
// Drives the animator boolean "Attack": false on entering and leaving the state,
// true in a frame in which "Jump" or the first mouse button is pressed, or a
// touch is released.
#include "engine/anim/StateMachineBehaviour.h"

class AttackCombo : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    bool tapFlag_ = false;
};
