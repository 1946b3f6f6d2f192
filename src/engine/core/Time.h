#pragma once
#include <cstdint>

namespace engine {

// Frame timing, in seconds. The engine writes these at the start of every frame;
// game code only ever writes timeScale.
struct Time {
    static inline float deltaTime = 0;           // scaled
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float time = 0;                // scaled, since the engine started
    static inline float unscaledTime = 0;
    static inline int64_t frameCount = 0;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        time = unscaledTime = 0;
        frameCount = 0;
    }
};

}  // namespace engine
