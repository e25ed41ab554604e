#pragma once
// Timed sequences as C++20 coroutines. A component method returning Routine is
// started with StartRoutine; it runs synchronously to its first co_await, then is
// resumed once per frame (in start order) when what it awaits is ready.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Clock;
}

namespace engine {

namespace detail {
enum class WaitKind { None, Scaled, Realtime, NextFrame, Until };
struct RoutineState {
    RoutineId id;
    const Clock* clock = nullptr;  // of the scheduler that runs it
    std::string name;              // method name when started by name
    std::shared_ptr<Handle> owner;
    const Component* ownerKey = nullptr;  // the owner as it started it, for the scheduler's count
    std::coroutine_handle<> top;          // outermost frame, owned by the scheduler
    std::coroutine_handle<> resume;       // innermost suspended frame
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::function<bool()> predicate;
    int64_t suspendedFrame = -1;
    bool finished = false;
    bool stopped = false;
    bool running = false;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    if (p.state) p.state->resume = p.continuation;
                    return p.continuation;
                }
                if (p.state) p.state->finished = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a nested routine runs it at once inside the caller's schedule
    // slot; the caller goes on when it finishes.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        if (auto* s = parent.promise().state) s->resume = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled seconds: held while the time scale is 0.
inline detail::WaitAwaiter Wait(double seconds) { return {detail::WaitKind::Scaled, seconds, {}}; }
inline detail::WaitAwaiter WaitRealtime(double seconds) { return {detail::WaitKind::Realtime, seconds, {}}; }
inline detail::WaitAwaiter NextFrame() { return {detail::WaitKind::NextFrame, 0, {}}; }
// Polled once per frame from the next frame on.
inline detail::WaitAwaiter Until(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0, std::move(predicate)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> predicate) {
    return {detail::WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}

// Owns every running routine and resumes them once per frame.
class RoutineScheduler {
public:
    // Waits count on `clock` (the engine's).
    explicit RoutineScheduler(const Clock* clock = nullptr) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineId Start(Component* owner, Routine routine, const std::string& name = {});
    void Stop(RoutineId id);
    void StopByName(const Component* owner, const std::string& name);
    void StopByPrefix(const Component* owner, const std::string& prefix);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;
    void ResumeAll(int64_t frame, double time, double unscaledTime);
    void Clear();

private:
    void Collect();
    const Clock* clock_;
    std::vector<std::unique_ptr<detail::RoutineState>> routines_;
    // Routines held per owner: destroying an object whose components run none
    // (nearly all of them) costs the scheduler no walk.
    std::unordered_map<const Component*, uint32_t> perOwner_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
