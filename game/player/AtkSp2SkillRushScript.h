#pragma once
// On the heroine's dash state: notes her, her controller and the time the rush
// began; it changes nothing.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class controller;

class AtkSp2SkillRushScript : public engine::StateMachineBehaviour {
public:
    engine::Ref<engine::GameObject> heroine;
    engine::Ref<controller> heroineControllerScript;
    double startTime = 0;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};
