#pragma once
// Code attached to animator states by name (the controller's "behaviours").
// Each animator gets its own instances, made when its controller is set, so a
// behaviour may keep state between the calls. Register a type with
// ENGINE_STATE_BEHAVIOUR(MyBehaviour) in its .cpp (StateBehaviourRegistry.h).
//
// Enter runs when the state starts (at the start of a transition into it), Update
// every animator step while it plays (the destination too during a transition),
// Exit when it has been left (at the end of the transition out of it).

namespace engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
