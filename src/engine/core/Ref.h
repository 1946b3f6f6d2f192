#pragma once
#include <cassert>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak handle to a scene object, transform or behaviour. It reads as null once its
// target is destroyed, so a stored reference can never dangle. Every reference that a
// behaviour keeps across frames is a Ref.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = static_cast<const Object*>(target)->handle();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* o = Object::Resolve(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* t = Get();
        assert(t && "dereferenced a null or destroyed Ref");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    void Reset() { handle_ = {}; }

private:
    Handle handle_;
};

}  // namespace engine
