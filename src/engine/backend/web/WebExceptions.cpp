// The wasm builds of libc++ come without exception support, and the browser build has no
// unwinding: a throw is a fault that ends the game, with the thrown type in the console,
// rather than a link error. (The code's catch blocks are for faults that do not happen on
// the web: a damaged font of our own, memory exhausted.)
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

extern "C" {

void* __cxa_allocate_exception(unsigned long size) {
    void* p = std::malloc(size);
    if (!p) std::abort();
    return p;
}

[[noreturn]] void __cxa_throw(void*, std::type_info* type, void (*)(void*)) {
    std::fprintf(stderr, "Fatal: uncaught exception %s\n", type ? type->name() : "");
    std::abort();
}
}
