#pragma once
// On the floating state of a dropped item's animator: turns, bobs or pulses the
// drop's "ItemHolder" by the animator's bools "rotate", "updown" and "scale", one
// cycle every kTurnSeconds at "Itemspeed" 1 (2 is twice as fast), and "droptype"
// offsets the phase so that drops side by side do not move in step. It follows
// the state's time, so an animator at speed 0 holds the pose.
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Math.h"

class LootMotion : public engine::StateMachineBehaviour {
public:
    static constexpr const char* kHolderName = "ItemHolder";
    static constexpr float kBob = 0.05f;         // metres up and down
    static constexpr float kPulse = 0.08f;       // share of the size
    static constexpr float kTurnSeconds = 4.0f;  // one turn at "Itemspeed" 1

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    bool rested_ = false;  // the holder's resting pose is known
    engine::Vector3 restPosition_{0, 0, 0};
    engine::Vector3 restScale_{1, 1, 1};
};
