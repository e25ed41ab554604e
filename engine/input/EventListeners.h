#pragma once
// A list of listeners that callers subscribe to and unsubscribe from by id.
// Invoking walks a snapshot, so a listener may subscribe or unsubscribe
// (itself or others) while it runs; one removed during a call is not called later.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <typename... Args>
class EventListeners {
public:
    using Fn = std::function<void(Args...)>;

    // Returns an id for Unsubscribe; ids are never reused by one list.
    int Subscribe(Fn fn) {
        if (!fn) return 0;
        auto e = std::make_shared<Entry>();
        e->id = ++nextId_;
        e->fn = std::move(fn);
        entries_.push_back(e);
        return e->id;
    }
    bool Unsubscribe(int id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e->alive = false;
        entries_.clear();
    }
    size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        const auto snapshot = entries_;
        for (const auto& e : snapshot)
            if (e->alive) e->fn(args...);
    }

private:
    struct Entry {
        int id = 0;
        bool alive = true;
        Fn fn;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    int nextId_ = 0;
};

}  // namespace engine
