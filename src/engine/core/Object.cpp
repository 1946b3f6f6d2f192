/*
 * Gives each Object a slot in the handle table for its lifetime, reusing freed slots before
 * growing the table.
 */
#include "engine/core/Object.h"

namespace engine {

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
    // A handle made with generation 1 stops resolving once the slot holds 2, even after a new
    // object moves in.
    ++slot.generation;
    t.freeList.push_back(handle_.index);
}

}  // namespace engine
