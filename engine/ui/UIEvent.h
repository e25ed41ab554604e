#pragma once
// A control's event (a button's onClick, a slider's onValueChanged): listeners
// added in code, plus the calls its template names (PersistentCall). Invoking
// runs the template calls first, then the code listeners, in the order added.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/EventListeners.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

struct PointerEventData;

namespace detail {
inline MessageArg EventArg() { return {}; }
inline MessageArg EventArg(float v) { return v; }
inline MessageArg EventArg(int v) { return v; }
inline MessageArg EventArg(bool v) { return v ? 1 : 0; }
inline MessageArg EventArg(Vector2) { return {}; }
inline MessageArg EventArg(PointerEventData&) { return {}; }
}  // namespace detail

template <typename... Args>
class UIEvent {
public:
    explicit UIEvent(const Component* owner = nullptr) : owner_(owner) {}
    UIEvent(const UIEvent&) = delete;
    UIEvent& operator=(const UIEvent&) = delete;

    int AddListener(std::function<void(Args...)> fn) { return listeners_.Subscribe(std::move(fn)); }
    bool RemoveListener(int id) { return listeners_.Unsubscribe(id); }
    // Removes the listeners added in code; the template's calls stay.
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Count(); }

    std::vector<PersistentCall>& PersistentCalls() { return calls_; }
    const std::vector<PersistentCall>& PersistentCalls() const { return calls_; }

    void Invoke(Args... args) {
        if (!calls_.empty()) {
            const MessageArg value = detail::EventArg(args...);
            const auto calls = calls_;
            for (const PersistentCall& c : calls) c.Invoke(owner_, value);
        }
        listeners_.Invoke(args...);
    }

private:
    const Component* owner_;
    std::vector<PersistentCall> calls_;
    EventListeners<Args...> listeners_;
};

}  // namespace engine
