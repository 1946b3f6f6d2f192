#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// The root of an interface, shown by the main camera. Its rect is the reference
// resolution scaled to match the screen's height: always 1280 canvas units high and
// 1280 × the screen's aspect wide (720 on a 9:16 screen), so one canvas unit is one
// reference pixel whatever the device. It sits `planeDistance` in front of the main
// camera, centred on it, scaled so that it fills the view: with the camera's
// half-height of 6.4 that is 0.01 world units per canvas unit, and UI and world points
// share one hierarchy. A canvas under another RectTransform is only a container.
class Canvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 720;
    static constexpr float kReferenceHeight = 1280;

    // World units in front of the camera: 10 puts the canvas at z = 0, the depth at
    // which the game converts screen points to world points.
    float planeDistance = 10;

    // A root object with a RectTransform, a Canvas and a GraphicRaycaster.
    static Canvas& Create(std::string name = "Canvas");

    RectTransform* rectTransform() const;
    // Screen pixels per canvas unit.
    static float scaleFactor();

    void Awake() override { Refresh(); }
    // An enabled canvas is laid out at the frame's layout points (see LayoutSystem).
    void OnEnable() override;
    void OnDisable() override;
    // Follows the screen size and the main camera; cheap when nothing changed.
    void Refresh();
};

}  // namespace engine
