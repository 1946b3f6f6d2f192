#pragma once
#include "engine/core/Behaviour.h"
#include "engine/platform/ScreenInsets.h"

namespace engine {

class RectTransform;

// Sizes a background to the whole screen, past the canvas's safe area to every edge,
// keeping its picture's shape (its Image's sprite; none: the screen's): the picture
// covers the screen and its overflow on the longer side is cut off, equally on both
// sides. For an element stretched over a parent that covers the canvas's whole rect (the
// canvas, or a stretched child of it). Laid out with the canvases (see LayoutSystem).
class ScreenCover : public Behaviour {
public:
    void Awake() override { Refresh(); }
    void OnEnable() override;
    void OnDisable() override;
    // Follows the screen and the safe area when they change; in between the element is
    // left to whatever moves it (an animation sliding the background in).
    void Refresh();

private:
    struct Shape {
        int width = 0, height = 0;
        ScreenInsets insets;
        bool operator==(const Shape&) const = default;
    };
    Shape laidOutFor_;
};

}  // namespace engine
