/*
 * Runs one animator's state machine: each Advance moves the clocks, sends timed events, tests
 * transitions against the parameters and updates the state behaviours. Event handlers and
 * behaviours may call back in to play a state, swap the controller or destroy the animator. One
 * guard covers this: epoch_ grows with every change of state, and code that makes a callback
 * compares it afterwards with the value it saved. A false result from a stepping helper means the
 * step must end there without touching the animator again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_REGISTER(Animator) {
    r.Setter("controller", &Animator::SetController);
    r.Field("speed", &Animator::speed);
    r.Field("unscaledTime", &Animator::unscaledTime);
    r.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
    r.Method("SetTrigger", &Animator::SetTrigger);
    r.Method("ResetTrigger", &Animator::ResetTrigger);
    r.Method("Rebind", &Animator::Rebind);
}

namespace {
using PT = AnimatorController::ParameterType;
using CM = AnimatorController::ConditionMode;

// More loops than this in one step skip their early passes' events.
constexpr double MaxPassesPerStep = 1000;

const char* ParameterTypeName(PT t) {
    switch (t) {
        case PT::Trigger: return "trigger";
        case PT::Bool: return "bool";
        case PT::Int: return "int";
        case PT::Float: return "float";
    }
    return "?";
}
}  // namespace

// 32-bit FNV-1a over the name's bytes. The unsigned types matter: the multiply may wrap, and a
// byte above 127 must not be sign-extended. The final cast can give a negative hash.
int Animator::StringToHash(const std::string& name) {
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) {
        h ^= ch;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

Animator::Animator() = default;

Animator::~Animator() {
    if (system_) system_->Remove(this);
}

// ---------------------------------------------------------------- controller

void Animator::SetController(const std::string& path) {
    controllerPath_ = path;
    controller_ = path.empty() ? nullptr : AnimatorController::Load(path);
    // Behaviours may be running right now (a behaviour that swaps controllers);
    // their objects stay alive until the step is over.
    for (auto& list : behaviours_)
        for (auto& b : list) retired_.push_back(std::move(b));
    behaviours_.clear();
    if (controller_) {
        behaviours_.resize(controller_->States().size());
        for (size_t i = 0; i < controller_->States().size(); ++i)
            for (const std::string& name : controller_->States()[i].behaviours)
                if (auto b = StateBehaviourRegistry::Get().Create(name)) behaviours_[i].push_back(std::move(b));
    }
    // The reset raises the epoch, which tells a step in progress to stop. The old state gets no
    // exit callback.
    ResetMachine();
    // At depth zero none of this animator's callbacks is running, so the old behaviours can go
    // now; otherwise a later call at depth zero frees them.
    if (callbackDepth_ == 0) retired_.clear();
}

// Puts the parameters back to their defaults and the machine in its default state without any
// callbacks. Clearing entered_ makes the next Advance send the enter callback.
void Animator::ResetMachine() {
    ++epoch_;
    values_.clear();
    current_ = {};
    next_ = {};
    inTransition_ = false;
    entered_ = false;
    transitionElapsed_ = transitionDuration_ = 0;
    if (!controller_) return;
    for (const auto& p : controller_->Parameters()) {
        Value v;
        v.b = p.defaultBool;
        v.i = p.defaultInt;
        v.f = p.defaultFloat;
        values_.push_back(v);
    }
    current_.state = controller_->DefaultState();
}

void Animator::Rebind() { ResetMachine(); }

// ---------------------------------------------------------------- parameters

int Animator::Param(const std::string& name, PT type, bool allowTrigger) const {
    if (controller_) {
        const int i = controller_->FindParameter(name);
        if (i >= 0) {
            const PT actual = controller_->Parameters()[static_cast<size_t>(i)].type;
            // Only GetBool lets a trigger stand in for the type asked for. Unknown names and wrong
            // types end in a warning and -1, which setters take as nothing to do and getters as
            // false or zero.
            if (actual == type || (allowTrigger && actual == PT::Trigger)) return i;
        }
    }
    WarnParam(name, type);
    return -1;
}

void Animator::WarnParam(const std::string& name, PT type) const {
    const std::string who = gameObject() ? gameObject()->name() : std::string();
    if (!controller_) {
        Log::Once(LogLevel::Warning, "anim-idle:" + who + ":" + name,
                  Log::Concat("animator on '", who, "' has no controller; parameter '", name, "' ignored"));
        return;
    }
    const int i = controller_->FindParameter(name);
    if (i < 0) {
        Log::Once(
            LogLevel::Warning, "anim-param:" + controllerPath_ + ":" + name,
            Log::Concat("animator on '", who, "': controller '", controllerPath_, "' has no parameter '", name, "'"));
        return;
    }
    const PT actual = controller_->Parameters()[static_cast<size_t>(i)].type;
    Log::Once(LogLevel::Warning, "anim-ptype:" + controllerPath_ + ":" + name,
              Log::Concat("animator on '", who, "': parameter '", name, "' is a ", ParameterTypeName(actual),
                          ", not a ", ParameterTypeName(type)));
}

void Animator::SetTrigger(const std::string& name) {
    if (const int i = Param(name, PT::Trigger, false); i >= 0) {
        bool& b = values_[static_cast<size_t>(i)].b;
        // Only a real change is announced, so setting the same value every frame does not cost
        // CheckTransitions its short path.
        if (!b) ParameterChanged();
        b = true;
    }
}
void Animator::ResetTrigger(const std::string& name) {
    if (const int i = Param(name, PT::Trigger, false); i >= 0) {
        bool& b = values_[static_cast<size_t>(i)].b;
        if (b) ParameterChanged();
        b = false;
    }
}
void Animator::SetBool(const std::string& name, bool value) {
    if (const int i = Param(name, PT::Bool, false); i >= 0) {
        bool& b = values_[static_cast<size_t>(i)].b;
        if (b != value) ParameterChanged();
        b = value;
    }
}
bool Animator::GetBool(const std::string& name) const {
    const int i = Param(name, PT::Bool, true);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (const int i = Param(name, PT::Int, false); i >= 0) {
        int& v = values_[static_cast<size_t>(i)].i;
        if (v != value) ParameterChanged();
        v = value;
    }
}
int Animator::GetInteger(const std::string& name) const {
    const int i = Param(name, PT::Int, false);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (const int i = Param(name, PT::Float, false); i >= 0) {
        float& v = values_[static_cast<size_t>(i)].f;
        // -0 and 0 compare alike with every threshold, and NaN never equals itself,
        // so "not equal" is exactly "a condition may now read differently".
        if (!(v == value)) ParameterChanged();
        v = value;
    }
}
float Animator::GetFloat(const std::string& name) const {
    const int i = Param(name, PT::Float, false);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}

// ---------------------------------------------------------------- queries

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    if (!controller_ || p.state < 0) return info;
    const auto& s = controller_->States()[static_cast<size_t>(p.state)];
    info.fullPathHash = s.fullPathHash;
    info.shortNameHash = s.shortNameHash;
    // Not wrapped: 3 s into a looping 2 s state reads 1.5, the whole part counting finished
    // passes. A state that does not loop also runs on past 1.
    info.normalizedTime = static_cast<float>(p.time / s.length);
    info.length = s.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer != 0) Log::Once(LogLevel::Warning, "anim-layer", "animators have one layer (0)");
    return Info(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer != 0 || !inTransition_) return {};
    return Info(next_);
}

bool Animator::IsInTransition(int layer) const { return layer == 0 && inTransition_; }

void Animator::Play(const std::string& stateName, float normalizedTime) {
    auto owner = [this] { return gameObject() ? gameObject()->name() : std::string(); };
    if (!controller_) {
        const std::string who = owner();
        Log::Once(LogLevel::Warning, "anim-idle-play:" + who,
                  Log::Concat("animator on '", who, "' has no controller; Play('", stateName, "') ignored"));
        return;
    }
    const int index = controller_->FindState(stateName);
    if (index < 0) {
        const std::string who = owner();
        Log::Once(
            LogLevel::Warning, "anim-state:" + controllerPath_ + ":" + stateName,
            Log::Concat("animator on '", who, "': controller '", controllerPath_, "' has no state '", stateName, "'"));
        return;
    }
    // Raised before any callback, so a step that led here sees the change and stops.
    ++epoch_;
    const Playing old = current_, oldNext = next_;
    const bool wasInTransition = inTransition_;
    // A normalized time of 0.5 in a 2 s state starts at 1 s. With 0.0 as its first argument,
    // std::max turns NaN as well as negatives into 0; values above 1 are kept.
    current_ = {index, std::max(0.0, static_cast<double>(normalizedTime)) * controller_->States()[index].length, true};
    next_ = {};
    inTransition_ = false;
    if (!entered_) return;  // the first step enters it
    // Exits come before the enter here, whereas a transition enters its target before leaving its
    // source. Playing the state already running restarts it with both callbacks. If a callback
    // changes the state again, the remaining ones are dropped.
    if (!Behaviours(old.state, 2, old)) return;
    if (wasInTransition && !Behaviours(oldNext.state, 2, oldNext)) return;
    Behaviours(index, 0, current_);
}

// ---------------------------------------------------------------- stepping

void Animator::Advance(float dt) {
    if (callbackDepth_ == 0) retired_.clear();
    if (!controller_ || current_.state < 0) return;
    // Every callback below that changes the state, or swaps the controller,
    // stops the step, so controller_ is read here only while it is still the
    // one the step began with (and the controller cache keeps it alive).
    if (!entered_) {
        // Set before the callback, so that a Play from inside OnStateEnter sends its own exit and
        // enter.
        entered_ = true;
        if (!Behaviours(current_.state, 0, current_)) return;
    }
    const float step = dt * std::max(speed, 0.0f);
    // Written this way round to catch NaN too. Without time to advance, nothing below runs, so a
    // trigger set at speed 0 waits until the speed rises.
    if (!(step > 0.0f)) return;
    double prevNormalized = 0;
    if (!Move(current_, step, prevNormalized)) return;
    // During a transition both states' clocks run and no other transition is tested, so conditions
    // cannot interrupt it. With a duration of 0.25 and steps of 0.1, it finishes on the third step
    // after the one that began it.
    if (inTransition_) {
        double ignored;
        if (!Move(next_, step, ignored)) return;
        transitionElapsed_ += step;
        if (transitionElapsed_ >= transitionDuration_ && !FinishTransition()) return;
    } else {
        const auto& s = controller_->States()[static_cast<size_t>(current_.state)];
        if (!Quiet() || !s.timedTransitions.empty()) {
            const double normalized = current_.time / s.length;
            if (!CheckTransitions(prevNormalized, normalized)) return;
        }
    }
    // The states are read after the transition work, so one entered in this step also gets its
    // first update in it. In a running transition the source is updated before the target.
    if (HasBehaviours(current_.state) && !Behaviours(current_.state, 1, current_)) return;
    if (inTransition_ && HasBehaviours(next_.state)) Behaviours(next_.state, 1, next_);
}

// Advances one clock and sends the events it passed. prevNormalized returns the time before the
// move, which Holds needs to notice an exit point that was jumped over.
bool Animator::Move(Playing& p, float dt, double& prevNormalized) {
    const auto& s = controller_->States()[static_cast<size_t>(p.state)];
    const double from = p.time;
    prevNormalized = from / s.length;
    p.time = from + static_cast<double>(dt) * s.speed;
    const bool inclusive = p.fresh;
    // fresh lets an event exactly at the start time fire. It survives a state speed of 0, so that
    // event is still sent once time moves.
    if (p.time > from) p.fresh = false;
    if (s.events.empty() || !(p.time > from)) return true;
    return SendEvents(p.state, from, p.time, inclusive);
}

bool Animator::SendEvents(int state, double from, double to, bool inclusive) {
    const std::shared_ptr<const AnimatorController> hold = controller_;
    const auto& s = hold->States()[static_cast<size_t>(state)];
    const auto alive = Handle();
    const uint64_t mark = epoch_;
    GameObject* owner = gameObject();
    // The span is open at from and closed at to, so an event on the border between two steps fires
    // once. inclusive adds from itself for a state that has just started.
    auto due = [&](double t) { return (t > from || (inclusive && t == from)) && t <= to; };
    auto send = [&](const AnimatorController::Event& e) {
        ++callbackDepth_;
        owner->SendMessage(e.function, e.arg);
        if (!alive->object) return false;  // the animator itself is gone: touch nothing
        --callbackDepth_;
        return epoch_ == mark;
    };
    if (!s.loop) {
        for (const auto& e : s.events)
            if (due(e.time) && !send(e)) return false;
        return true;
    }
    const double L = s.length;
    if (!std::isfinite(from) || !std::isfinite(to)) return true;
    // For a 2 s loop going from 1.8 to 2.6 with an event at 0.5, passes 0 and 1 are visited: 0.5
    // is already past, 2.5 is due.
    double first = std::floor(from / L);
    const double last = std::floor(to / L);
    // A step from pass 0 to pass 5000 starts at 4000, so the latest passes keep their events.
    if (last - first > MaxPassesPerStep) first = last - MaxPassesPerStep;
    // Bounded by time as well as by count: past 2^53 passes adding one no longer
    // moves a pass, and a pass's start no longer moves its time, so the loop
    // stops where time stops advancing rather than spinning on one value.
    double passStart = -std::numeric_limits<double>::infinity();
    for (double k = first, n = 0; k <= last && n <= MaxPassesPerStep; ++n) {
        const double start = k * L;
        if (!(start > passStart)) break;
        passStart = start;
        for (const auto& e : s.events)
            if (due(start + e.time) && !send(e)) return false;
        const double next = k + 1;
        if (!(next > k)) break;
        k = next;
    }
    return true;
}

bool Animator::Holds(const AnimatorController::Transition& t, double prevNormalized, double normalized) const {
    for (const auto& c : t.conditions) {
        const Value& v = values_[static_cast<size_t>(c.parameter)];
        const bool isInt = c.type == PT::Int;
        const double x = isInt ? static_cast<double>(v.i) : static_cast<double>(v.f);
        bool ok = false;
        switch (c.mode) {
            case CM::If: ok = v.b; break;
            case CM::IfNot: ok = !v.b; break;
            case CM::Greater: ok = x > c.threshold; break;
            case CM::Less: ok = x < c.threshold; break;
            case CM::Equals: ok = x == c.threshold; break;
            case CM::NotEqual: ok = x != c.threshold; break;
        }
        if (!ok) return false;
    }
    if (!t.hasExitTime) return true;
    const double e = t.exitTime;
    const bool loop = controller_->States()[static_cast<size_t>(current_.state)].loop;
    // An exit time of 1 or more counts passes since the start: 2.5 in a loop means halfway through
    // the third.
    if (!loop || e >= 1.0) return normalized >= e;
    // In a loop an exit time below 1 comes round every pass: it holds from that
    // point to the end of each pass, and when a step jumps over the point.
    auto passes = [e](double x) { return x >= e ? std::floor(x - e) + 1.0 : 0.0; };
    // With e = 0.75, a step from 0.7 to 1.1 raises the count from 0 to 1, so it is caught although
    // 1.1 lies outside the window. The window serves conditions that come true later, say at 0.9.
    const bool crossed = passes(normalized) > passes(prevNormalized);
    const bool inWindow = normalized >= e && normalized - std::floor(normalized) >= e;
    return crossed || inWindow;
}

// Starts at most one transition: those of Any State are tried first, then the state's own, each in
// list order.
bool Animator::CheckTransitions(double prevNormalized, double normalized) {
    const auto& transitions = controller_->Transitions();
    const auto& state = controller_->States()[static_cast<size_t>(current_.state)];
    if (Quiet()) {
        // The conditions read the same values in the same state as last time, when
        // none of the transitions without an exit time held; Any State has none.
        for (int index : state.timedTransitions)
            if (Holds(transitions[static_cast<size_t>(index)], prevNormalized, normalized))
                return StartTransition(index);
        return true;
    }
    for (int index : controller_->AnyStateTransitions()) {
        const auto& t = transitions[static_cast<size_t>(index)];
        if (t.to == current_.state && !t.canTransitionToSelf) continue;
        if (Holds(t, prevNormalized, normalized)) return StartTransition(index);
    }
    for (int index : state.transitions)
        if (Holds(transitions[static_cast<size_t>(index)], prevNormalized, normalized)) return StartTransition(index);
    quiet_ = true;
    quietEpoch_ = epoch_;
    return true;
}

bool Animator::StartTransition(int index) {
    const auto& t = controller_->Transitions()[static_cast<size_t>(index)];
    // Triggers are spent by the transition that used them.
    for (const auto& c : t.conditions)
        if (c.type == PT::Trigger) values_[static_cast<size_t>(c.parameter)].b = false;
    ++epoch_;
    next_ = {t.to, static_cast<double>(t.offset) * controller_->States()[static_cast<size_t>(t.to)].length, true};
    inTransition_ = true;
    transitionElapsed_ = 0;
    transitionDuration_ = t.duration;
    // Copied before the callback, which may swap the controller that t belongs to.
    const bool instant = t.duration <= 0.0f;
    if (!Behaviours(next_.state, 0, next_)) return false;
    return instant ? FinishTransition() : true;
}

// The target keeps the time it gathered during the transition. The swap comes before the exit
// callback, so a behaviour that asks for the current state sees the new one.
bool Animator::FinishTransition() {
    const Playing old = current_;
    current_ = next_;
    next_ = {};
    inTransition_ = false;
    ++epoch_;
    return Behaviours(old.state, 2, old);
}

// which is 0 for enter, 1 for update and 2 for exit. The info is taken once, so the state's
// behaviours all get the same values. False means the animator is gone or its state changed, and
// the caller must return at once.
bool Animator::Behaviours(int state, int which, const Playing& p) {
    if (!HasBehaviours(state)) return true;
    const AnimatorStateInfo info = Info(p);
    const auto alive = Handle();
    const uint64_t mark = epoch_;
    for (size_t i = 0; i < behaviours_[state].size(); ++i) {
        // The pointer outlives a controller swap made in the callback, because SetController moves
        // the object to retired_ and keeps it while callbackDepth_ is above zero.
        StateMachineBehaviour* b = behaviours_[state][i].get();
        ++callbackDepth_;
        if (which == 0) b->OnStateEnter(*this, info);
        else if (which == 1) b->OnStateUpdate(*this, info);
        else b->OnStateExit(*this, info);
        if (!alive->object) return false;
        --callbackDepth_;
        if (epoch_ != mark) return false;  // the behaviour changed the state; its change wins
    }
    return true;
}

// ---------------------------------------------------------------- lifecycle

void Animator::OnEnable() {
    // A first enable does not reset, so a Play or a parameter set before it survives.
    if (wasDisabled_ && !keepStateOnDisable) ResetMachine();
    wasDisabled_ = false;
    if (!system_) system_ = &engine()->System<AnimatorSystem>();
    system_->Add(this);
}

void Animator::OnDisable() {
    // The epoch is left alone, so a callback that disables the animator does not cut short the
    // running step. No exit callback is sent either.
    wasDisabled_ = true;
    if (system_) system_->Remove(this);
}

}  // namespace engine
