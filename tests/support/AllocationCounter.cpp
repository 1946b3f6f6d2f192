/*
 * Replaces the global operator new and delete with malloc and free, tallying allocations from all
 * threads while the counting flag is up.
 */
#include "support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which operator new would report as bad_alloc, so zero becomes one
    // byte.
    return std::malloc(size ? size : 1);
}
}  // namespace

void StartCountingAllocations() {
    // Zeroed before the flag rises, or another thread's first counted allocations could be wiped.
    allocations = 0;
    counting = true;
}

long StopCountingAllocations() {
    counting = false;
    return allocations.load();
}

// noinline keeps the compiler from pairing an inlined malloc with a free it cannot see.
[[gnu::noinline]] void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
// Array forms reach these through the library's defaults.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
