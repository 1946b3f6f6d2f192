/*
 * Gives each live Object a slot in one process-wide table and turns handles back into pointers.
 * The constructor claims a slot, the destructor empties it and puts it on the free list, and
 * Resolve compares generations to tell the present occupant from an earlier one.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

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

HandleTable& Table() {
    static HandleTable table;
    return table;
}

}  // namespace

Object::Object() {
    auto& t = Table();
    uint32_t index;
    if (!t.freeList.empty()) {
        index = t.freeList.back();
        t.freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    handle_ = {index, t.slots[index].generation};
}

Object::~Object() {
    auto& t = Table();
    Slot& slot = t.slots[handle_.index];
    slot.object = nullptr;
    // A handle {5, 1} stops matching here; the next object to take slot 5 gets {5, 2}.
    ++slot.generation;
    t.freeList.push_back(handle_.index);
}

Object* Object::Resolve(Handle h) {
    auto& t = Table();
    if (h.index == 0 || h.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[h.index];
    return slot.generation == h.generation ? slot.object : nullptr;
}

}  // namespace engine
