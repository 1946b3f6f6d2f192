#pragma once
// The vector kernels of the stamp and the fills are written for AVX2 and chosen at run
// time, so that one build runs on every x86-64 processor; elsewhere the scalar loops run.
// TINTORO_SCALAR=1 in the environment makes any machine run the scalar loops, so that
// the tests check them too.

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#include <cstdlib>
#define TINTORO_HAS_AVX2_PATH 1

namespace Tintoro::Tools {

// Whether the AVX2 kernels run; asked once.
inline bool CpuHasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && !std::getenv("TINTORO_SCALAR");
    return has;
}

}  // namespace Tintoro::Tools
#endif
