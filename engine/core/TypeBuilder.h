#pragma once
// The registering side of the type registry: what a component's .cpp writes to
// make itself known by name (ENGINE_REGISTER below), its fields readable from
// templates and its methods callable from data.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Message.h"
#include "engine/core/TypeRegistry.h"
#include "engine/time/Routine.h"

namespace engine {

namespace detail {
template <typename T>
struct ArgOf;
template <>
struct ArgOf<void> {
    static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& From(const MessageArg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgOf<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int From(const MessageArg& a) { return std::get<int>(a); }
};
template <>
struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float From(const MessageArg& a) { return std::get<float>(a); }
};

template <typename R>
MessageResult ToResult(R&& r) {
    using D = std::decay_t<R>;
    if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, int> || std::is_same_v<D, float> ||
                  std::is_same_v<D, bool> || std::is_same_v<D, int64_t>)
        return MessageResult(std::forward<R>(r));
    else return MessageResult{};
}
}  // namespace detail

template <typename C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& t) : type_(t) {}

    // Methods and fields registered by a base class are found through the derived type.
    template <typename B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, C>);
        TypeRegistry::Get().AddBase(typeid(C), typeid(B));
        return *this;
    }

    // A method with no argument, returning void, Routine or a value.
    template <typename R>
    TypeBuilder& Method(const std::string& name, R (C::*fn)()) {
        MethodEntry e;
        e.arg = ArgKind::None;
        Fill<R>(e, [fn](Component& c, const MessageArg&) -> R { return (static_cast<C&>(c).*fn)(); });
        type_.methods[name] = std::move(e);
        return *this;
    }
    template <typename R, typename A>
    TypeBuilder& Method(const std::string& name, R (C::*fn)(A)) {
        using D = std::remove_cvref_t<A>;
        MethodEntry e;
        e.arg = detail::ArgOf<D>::kind;
        Fill<R>(e, [fn](Component& c, const MessageArg& a) -> R {
            return (static_cast<C&>(c).*fn)(detail::ArgOf<D>::From(a));
        });
        type_.methods[name] = std::move(e);
        return *this;
    }

    // A field a template may set, read with FromJson(json, T&, error).
    template <typename T>
    TypeBuilder& Field(const std::string& name, T C::*member) {
        type_.fields[name] = [member](Component& c, const nlohmann::json& j, std::string& err) {
            return FromJson(j, static_cast<C&>(c).*member, err);
        };
        return *this;
    }
    // A field set through a setter taking one value.
    template <typename A>
    TypeBuilder& Setter(const std::string& name, void (C::*fn)(A)) {
        using D = std::remove_cvref_t<A>;
        type_.fields[name] = [fn](Component& c, const nlohmann::json& j, std::string& err) {
            D v{};
            if (!FromJson(j, v, err)) return false;
            (static_cast<C&>(c).*fn)(v);
            return true;
        };
        return *this;
    }
    TypeBuilder& CustomField(const std::string& name, std::function<bool(C&, const nlohmann::json&, std::string&)> f) {
        type_.fields[name] = [f = std::move(f)](Component& c, const nlohmann::json& j, std::string& err) {
            return f(static_cast<C&>(c), j, err);
        };
        return *this;
    }

    static bool Run(const char* name, void (*body)(TypeBuilder<C>&)) {
        ComponentType& t = TypeRegistry::Get().Register(name, typeid(C));
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>) {
            t.add = [](GameObject& o) -> Component* { return o.AddComponent<C>(); };
        }
        TypeBuilder<C> b(t);
        body(b);
        return true;
    }

private:
    template <typename R, typename F>
    void Fill(MethodEntry& e, F f) {
        if constexpr (std::is_same_v<R, Routine>) {
            e.isRoutine = true;
            e.makeRoutine = f;
        } else if constexpr (std::is_void_v<R>) {
            e.call = [f](Component& c, const MessageArg& a) -> MessageResult {
                f(c, a);
                return {};
            };
        } else {
            e.call = [f](Component& c, const MessageArg& a) -> MessageResult { return detail::ToResult(f(c, a)); };
        }
    }
    ComponentType& type_;
};

}  // namespace engine

// ENGINE_REGISTER(MyComponent) { r.Method("Foo", &MyComponent::Foo); r.Field("speed", &MyComponent::speed); }
// Put it in the component's .cpp; the libraries are linked whole so it always runs.
#define ENGINE_REGISTER(Type)                                                                                          \
    static void vornRegister_##Type(::engine::TypeBuilder<Type>& r);                                                   \
    [[maybe_unused]] static const bool vornRegistered_##Type =                                                         \
        ::engine::TypeBuilder<Type>::Run(#Type, &vornRegister_##Type);                                                 \
    static void vornRegister_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& r)
