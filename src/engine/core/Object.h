#pragma once
#include <cstdint>
#include <vector>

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

    // The live object behind a handle, or nullptr once it is gone. Inline: every Ref
    // read goes through it, many times a frame.
    static Object* Resolve(Handle h) {
        const HandleTable& t = Table();
        if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
        const Slot& slot = t.slots[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // Freed slots are reused with a bumped generation; slot 0 stays empty so that a
    // default Handle never resolves.
    struct HandleTable {
        std::vector<Slot> slots{1};
        std::vector<uint32_t> freeList;
    };
    static HandleTable& Table() {
        static HandleTable table;
        return table;
    }

    Handle handle_;
};

}  // namespace engine
