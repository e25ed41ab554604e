#pragma once
// On the attack states of the heroine's animator: counts the taps made since the
// state began into `controller.tapCounterCombo`, which decides how a combo goes on.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Object.h"

class controller;

class Atk1ComboChk : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    // The heroine of the play, or the controller on the animator's own object.
    static controller* HeroineOf(engine::Animator& animator);

private:
    engine::Ref<controller> heroine_;
    int startCount_ = 0;
    int endCount_ = 0;
};
