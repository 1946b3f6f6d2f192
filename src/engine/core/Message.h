#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <variant>

#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

// The optional argument of a by-name message (button bindings, animation events,
// SendMessage): none, a bool, an int, a float, a text or a scene object.
using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Ref<SceneObject>>;

namespace detail {

template <class T>
std::decay_t<T> ConvertArg(const MessageArg& arg) {
    using V = std::decay_t<T>;
    if constexpr (std::is_same_v<V, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    } else if constexpr (std::is_same_v<V, SceneObject*>) {
        if (auto* r = std::get_if<Ref<SceneObject>>(&arg)) return r->Get();
        return nullptr;
    } else {
        static_assert(std::is_arithmetic_v<V>, "message arguments are bool, int, float, text or a scene object");
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<V>(*b);
        if (auto* i = std::get_if<int>(&arg)) return static_cast<V>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<V>(*f);
        return V{};
    }
}

}  // namespace detail

using MessageHandler = std::function<void(const MessageArg&)>;

// Wraps a member function taking nothing or one argument as a message handler.
template <class T, class R>
MessageHandler BindMessage(T* self, R (T::*method)()) {
    return [self, method](const MessageArg&) { (self->*method)(); };
}
template <class T, class R, class A>
MessageHandler BindMessage(T* self, R (T::*method)(A)) {
    return [self, method](const MessageArg& arg) { (self->*method)(detail::ConvertArg<A>(arg)); };
}

}  // namespace engine
