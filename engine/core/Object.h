#pragma once
// Base of everything that lives in a World. Each object owns a small shared
// control block; Ref<T> keeps that block alive and reads null once the object
// is gone, so other objects can hold references without dangling.
#include <memory>

namespace engine {

class Object;

namespace detail {
struct Handle {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object() : handle_(std::make_shared<detail::Handle>()) { handle_->object = this; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handle_->object = nullptr; }

    const std::shared_ptr<detail::Handle>& Handle() const { return handle_; }
    // True from the Destroy request (or deactivation of teardown) until memory goes.
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    void MarkDestroyRequested() { destroyRequested_ = true; }

private:
    std::shared_ptr<detail::Handle> handle_;
    bool destroyRequested_ = false;
};

// Weak handle: reads null after its object has been destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT(google-explicit-constructor): assignment from raw pointers is the common case
        if (p) handle_ = static_cast<const Object*>(p)->Handle();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.RawHandle()) {}

    T* Get() const { return handle_ && handle_->object ? static_cast<T*>(handle_->object) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { handle_.reset(); }
    const std::shared_ptr<detail::Handle>& RawHandle() const { return handle_; }

private:
    std::shared_ptr<detail::Handle> handle_;
};

}  // namespace engine
