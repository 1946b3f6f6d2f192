#pragma once
#include <atomic>
#include <cstdint>

namespace engine {

// Bytes of picture made from files and copied into a backend's copies, by the game's own
// thread, since the process started: what a frame costs is the difference across it.
// Pixels a worker makes are not counted, since no frame waits for them.
struct ImageTraffic {
    static inline std::atomic<uint64_t> decodedBytes = 0;
    static inline std::atomic<uint64_t> uploadedBytes = 0;
    // Set on a worker thread: what it makes is not counted.
    static inline thread_local bool bOffFrame = false;
};

}  // namespace engine
