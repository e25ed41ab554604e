#pragma once
// A collider's setting (size, radius, centre, trigger flag, material) that
// reads and is assigned like the plain value it holds. Every assignment counts
// as an edit, so the physics world can tell that no collider was touched since
// it last looked, instead of comparing every settled floor chip each step.
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/JsonFields.h"
#include "engine/core/Math.h"

namespace engine {

namespace detail {
// Bumped by every assignment to any collider setting, in any world.
extern uint64_t g_colliderEdits;
}  // namespace detail

template <typename T>
class ColliderField {
public:
    ColliderField() = default;
    ColliderField(const T& v) : value_(v) {}  // NOLINT: reads as the value it holds
    ColliderField(const ColliderField&) = default;
    ColliderField& operator=(const ColliderField& o) { return *this = o.value_; }
    ColliderField& operator=(const T& v) {
        value_ = v;
        ++detail::g_colliderEdits;
        return *this;
    }
    ColliderField& operator+=(const T& v) { return *this = value_ + v; }
    ColliderField& operator-=(const T& v) { return *this = value_ - v; }
    ColliderField& operator*=(const T& v) { return *this = value_ * v; }
    ColliderField& operator/=(const T& v) { return *this = value_ / v; }

    operator const T&() const { return value_; }  // NOLINT
    const T& get() const { return value_; }

private:
    T value_{};
};

// A vector setting is a vector itself, so that its parts read as they always did
// (size.x) and vector arithmetic takes it as it is; writes go through the whole.
template <>
class ColliderField<Vector3> : public Vector3 {
public:
    ColliderField() : Vector3(0, 0, 0) {}
    ColliderField(const Vector3& v) : Vector3(v) {}  // NOLINT
    ColliderField(const ColliderField&) = default;
    ColliderField& operator=(const ColliderField& o) { return *this = o.get(); }
    ColliderField& operator=(const Vector3& v) {
        Vector3::operator=(v);
        ++detail::g_colliderEdits;
        return *this;
    }
    ColliderField& operator+=(const Vector3& v) { return *this = get() + v; }
    ColliderField& operator-=(const Vector3& v) { return *this = get() - v; }
    ColliderField& operator*=(float s) { return *this = get() * s; }
    ColliderField& operator/=(float s) { return *this = get() / s; }

    const Vector3& get() const { return *this; }
};

// A template sets a collider setting as it would the plain value.
template <typename T>
bool FromJson(const nlohmann::json& j, ColliderField<T>& field, std::string& err) {
    T v{};
    if (!FromJson(j, v, err)) return false;
    field = v;
    return true;
}

}  // namespace engine
