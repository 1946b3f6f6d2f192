#pragma once
#include <cstdint>

namespace engine {

// A slot in the process-wide handle table: an index plus a generation, so that a
// handle to a destroyed object reads as null instead of dangling.
struct Handle {
    uint32_t index = 0;       // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

// Base of everything a Ref<T> can point at: scene objects, transforms, behaviours.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    // The live object behind a handle, or nullptr once it is gone.
    static Object* Resolve(Handle h);

private:
    Handle handle_;
};

}  // namespace engine
