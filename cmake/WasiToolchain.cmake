# Cross-compiles for the browser: WebAssembly with the WASI system interface, through
# Debian's clang-19, lld-19, wasi-libc and the wasm32 builds of libc++ (no emscripten).
#   cmake -S web -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/WasiToolchain.cmake
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
set(SALON_WASI_TARGET wasm32-wasi)

find_program(CMAKE_C_COMPILER clang-19 REQUIRED)
find_program(CMAKE_CXX_COMPILER clang++-19 REQUIRED)
set(CMAKE_C_COMPILER_TARGET ${SALON_WASI_TARGET})
set(CMAKE_CXX_COMPILER_TARGET ${SALON_WASI_TARGET})

# The web CMakeLists links every source straight into the module, so no archiver is needed.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
