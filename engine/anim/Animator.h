#pragma once
// Plays an animator controller (AnimatorController.h) on its object: parameters,
// states with events and behaviours, transitions. There are no clips to pose;
// what the game sees is the state machine: the current state's hash and
// normalised time, events sent by name to the object, state behaviours.
//
// Stepped by AnimatorSystem after Update (see there). One step:
//   1. the current state (and during a transition the destination) moves by
//      dt x speed x state speed; events passed on the way are sent once per pass,
//      in time order, however long the step;
//   2. at the end of a transition the source is left (OnStateExit);
//      otherwise transitions are checked, Any State first, then the current
//      state's in file order; the first that holds starts (OnStateEnter of the
//      destination), consuming the triggers it tested; a duration of 0 switches at once;
//   3. OnStateUpdate of the states playing.
// While a transition runs no other transition starts; Play cuts it short.
// speed 0 (or time scale 0 for a scaled animator) freezes the machine.
// Without a usable controller the animator idles safely: no state, getters
// answer defaults, setters are logged once.
// Disabling the object resets the machine to its default state and parameters
// when it is enabled again, unless keepStateOnDisable is set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

class AnimatorSystem;

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    float speed = 1;  // 0 freezes; below 0 counts as 0
    bool unscaledTime = false;
    bool keepStateOnDisable = false;

    // Stable 32-bit hash (FNV-1a) of a state name or full path.
    static int StringToHash(const std::string& name);

    // Loads the controller at a resource path ("controller" in templates); a bad
    // or missing file leaves the animator idle, with the reason logged once.
    void SetController(const std::string& path);
    const std::string& ControllerPath() const { return controllerPath_; }
    const AnimatorController* Controller() const { return controller_.get(); }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // bools and triggers
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;

    // Only layer 0 exists.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The destination of the running transition (all zero when none runs).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // Jumps to a state by short or full name at once, ending any transition.
    void Play(const std::string& stateName, float normalizedTime = 0.0f);
    // Called by name (no argument): back to the default state.
    void Rebind();

    // One step of `dt` seconds (the system passes scaled or unscaled frame time).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;
    struct Playing {
        int state = -1;
        double time = 0;    // seconds into the state, growing across loops
        bool fresh = true;  // events exactly at `time` are still due
    };
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };

    void ResetMachine();
    // Index of a parameter of this type (a trigger too when allowTrigger), or -1 logged once.
    int Param(const std::string& name, AnimatorController::ParameterType type, bool allowTrigger) const;
    // Why Param found nothing, logged once; out of the way of the lookups that succeed.
    [[gnu::cold, gnu::noinline]] void WarnParam(const std::string& name, AnimatorController::ParameterType type) const;
    AnimatorStateInfo Info(const Playing& p) const;
    bool Move(Playing& p, float dt, double& prevNormalized);  // false: stop this step
    bool SendEvents(int state, double from, double to, bool inclusive);
    bool Holds(const AnimatorController::Transition& t, double prevNormalized, double normalized) const;
    bool CheckTransitions(double prevNormalized, double normalized);
    bool StartTransition(int index);
    bool FinishTransition();
    bool Behaviours(int state, int which, const Playing& p);  // 0 enter, 1 update, 2 exit
    bool HasBehaviours(int state) const {
        return state >= 0 && static_cast<size_t>(state) < behaviours_.size() && !behaviours_[state].empty();
    }
    // A setter that changes a value may make a condition hold.
    void ParameterChanged() { quiet_ = false; }
    bool Quiet() const { return quiet_ && quietEpoch_ == epoch_; }

    std::string controllerPath_;
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Value> values_;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    Playing current_, next_;
    bool inTransition_ = false;
    bool entered_ = false;
    bool wasDisabled_ = false;
    float transitionElapsed_ = 0;
    float transitionDuration_ = 0;
    uint64_t epoch_ = 0;  // bumped by every state change that user code can cause
    // Set when a check found that no transition without an exit time holds, for
    // the state and controller of quietEpoch_: until a parameter or the state
    // changes, a check only needs the current state's exit-time transitions.
    bool quiet_ = false;
    uint64_t quietEpoch_ = 0;
    int callbackDepth_ = 0;  // inside events or behaviours
    // Behaviours replaced while one of them may be running; freed after the step.
    std::vector<std::unique_ptr<StateMachineBehaviour>> retired_;
    AnimatorSystem* system_ = nullptr;
    size_t systemSlot_ = SIZE_MAX;
};

}  // namespace engine
