#pragma once
// On the heroine's idle state: entering it switches her weapon's hit box off.
#include "engine/anim/StateMachineBehaviour.h"

class Idle_AttackFlagReset : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};
