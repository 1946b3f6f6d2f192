#pragma once

namespace engine {

// How far the parts of the screen that may hide what is drawn there (a notch, rounded
// corners, the system's bars drawn over the game) reach in from each edge, in pixels.
struct ScreenInsets {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const ScreenInsets&) const = default;
};

}  // namespace engine
