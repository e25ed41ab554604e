/*
 * Runs coroutines side by side on one thread of control. Start runs a routine to its first wait,
 * WaitAwaiter notes in the shared RoutineState what it waits for, and ResumeAll checks that each
 * frame and resumes the innermost coroutine. Stopping only sets a flag; Collect later destroys the
 * frames, since one that is executing must not be freed. depth_ tells whether such work is under
 * way and cleanup should normally wait.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// The exception is not rethrown, so it does not reach the scheduler's resume call. `state` is null
// until Start or an awaiting parent binds it.
void Routine::promise_type::unhandled_exception() {
    Log::Error("routine '", state ? state->name : std::string(), "' ended by an exception");
    if (state) state->stopped = true;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    // A nested routine shares its parent's state, so a wait at any nesting level lands in the one
    // record the scheduler checks.
    RoutineState* s = h.promise().state;
    if (!s) return;
    const Clock& clock = s->clock ? *s->clock : Engine::Current().clock();
    s->kind = kind;
    s->resume = h;
    // Holds the routine until a later frame, even for a wait of 0 seconds.
    s->suspendedFrame = clock.frameCount;
    s->predicate = std::move(predicate);
    // Deadlines are absolute: Wait(0.5) at time 2.0 is due at 2.5.
    if (kind == WaitKind::Scaled) s->until = clock.time + seconds;
    if (kind == WaitKind::Realtime) s->until = clock.unscaledTime + seconds;
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Component* owner, Routine routine, const std::string& name) {
    if (!routine.Valid()) return {};
    auto st = std::make_unique<detail::RoutineState>();
    st->id = RoutineId{nextId_++};
    st->name = name;
    st->clock = clock_;
    st->owner = owner ? owner->Handle() : nullptr;
    // Serves as the key for the per-owner count even after the handle has lost its object.
    st->ownerKey = owner;
    if (owner) ++perOwner_[owner];
    // The scheduler owns the frame from here; without Release the Routine's destructor would
    // destroy it too.
    Routine::Handle h = routine.Release();
    h.promise().state = st.get();
    st->top = h;
    st->resume = h;
    detail::RoutineState* raw = st.get();
    routines_.push_back(std::move(st));
    // Copied now because Collect below may free the state.
    const RoutineId id = raw->id;
    // Keeps Collect from destroying this frame if the routine stops itself or its owner while it
    // executes.
    raw->running = true;
    ++depth_;
    h.resume();
    --depth_;
    raw->running = false;
    // A start made from inside another routine leaves the cleanup to the outermost call.
    if (depth_ == 0 && (raw->finished || raw->stopped)) Collect();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id) r->stopped = true;
    if (depth_ == 0) Collect();
}

void RoutineScheduler::StopByName(const Component* owner, const std::string& name) {
    for (auto& r : routines_)
        if (r->owner && r->owner->object == owner && r->name == name) r->stopped = true;
    if (depth_ == 0) Collect();
}

// Searching at position 0 tests only the start of the name: "Fade" matches "FadeIn" but not
// "CrossFade", and an empty prefix matches every name.
void RoutineScheduler::StopByPrefix(const Component* owner, const std::string& prefix) {
    for (auto& r : routines_)
        if (r->owner && r->owner->object == owner && r->name.rfind(prefix, 0) == 0) r->stopped = true;
    if (depth_ == 0) Collect();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!perOwner_.contains(owner)) return;
    for (auto& r : routines_)
        if (r->owner && r->owner->object == owner) r->stopped = true;
    // The owner may be about to be freed: its frames must go now unless one is on the stack.
    Collect();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (const auto& r : routines_)
        if (r->id == id) return !r->finished && !r->stopped;
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& r : routines_)
        if (!r->finished && !r->stopped) ++n;
    return n;
}

void RoutineScheduler::ResumeAll(int64_t frame, double time, double unscaledTime) {
    // Routines started during this pass lie beyond n and wait for the next one. The size is tested
    // again because StopAll can shrink the vector meanwhile.
    const size_t n = routines_.size();
    ++depth_;
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        detail::RoutineState* s = routines_[i].get();
        if (s->finished || s->stopped || s->running) continue;
        // The owner has been destroyed. A routine started without an owner has a null handle and
        // passes.
        if (s->owner && !s->owner->object) {
            s->stopped = true;
            continue;
        }
        if (s->suspendedFrame >= frame) continue;
        bool ready = false;
        switch (s->kind) {
            case detail::WaitKind::None:
            case detail::WaitKind::NextFrame: ready = true; break;
            // The margin absorbs rounding: ten steps of 0.1 add up to just under 1.0 and still
            // meet a deadline of 1.0.
            case detail::WaitKind::Scaled: ready = time + 1e-9 >= s->until; break;
            case detail::WaitKind::Realtime: ready = unscaledTime + 1e-9 >= s->until; break;
            case detail::WaitKind::Until: ready = !s->predicate || s->predicate(); break;
        }
        if (!ready) continue;
        // Cleared before resuming, since the routine writes its next wait into the same fields.
        s->kind = detail::WaitKind::None;
        s->predicate = nullptr;
        s->running = true;
        s->resume.resume();
        s->running = false;
    }
    --depth_;
    if (depth_ == 0) Collect();
}

void RoutineScheduler::Collect() {
    // Frames are destroyed outside the scheduler's vector so a destructor that
    // starts or stops routines cannot disturb the walk.
    std::vector<std::coroutine_handle<>> doomed;
    auto it = std::remove_if(routines_.begin(), routines_.end(), [&](const std::unique_ptr<detail::RoutineState>& r) {
        if ((r->finished || r->stopped) && !r->running) {
            // Destroying the outermost frame is enough: nested Routine objects live in their
            // parents' frames and destroy their own.
            doomed.push_back(r->top);
            if (const Component* o = r->ownerKey) {
                auto count = perOwner_.find(o);
                if (count != perOwner_.end() && --count->second == 0) perOwner_.erase(count);
            }
            return true;
        }
        return false;
    });
    // Holds the states until the function returns, because the promises still point to them while
    // the frames are destroyed.
    std::vector<std::unique_ptr<detail::RoutineState>> removed;
    for (auto j = it; j != routines_.end(); ++j) removed.push_back(std::move(*j));
    routines_.erase(it, routines_.end());
    // A destructor that calls Stop then only sets the flag instead of entering Collect again.
    ++depth_;
    for (auto h : doomed)
        if (h) h.destroy();
    --depth_;
}

void RoutineScheduler::Clear() {
    for (auto& r : routines_) r->stopped = true;
    // Collect spares running entries, so the flag is dropped to make it take them all.
    for (auto& r : routines_) r->running = false;
    Collect();
}

}  // namespace engine
