#pragma once
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {

class RectTransform;

// The root of an interface, shown by the main camera. Its rect is the screen's safe area
// (Screen::safeInsets) in reference units: the largest 9:16 frame the safe area holds is
// 720 × 1280 canvas units, so one canvas unit is one reference pixel whatever the device,
// and the rect is at least 720 × 1280: wider on a wider screen, taller on a taller one.
// Elements anchored to its edges stay clear of notches and system bars; backgrounds that
// reach past it to the screen's edges carry a ScreenCover. It sits `planeDistance` in
// front of the main camera, centred on the safe area, scaled so that the frame fills the
// camera's 2 × orthographicSize: with the camera's half-height of 6.4 that is 0.01 world
// units per canvas unit, and UI and world points share one hierarchy. A canvas under
// another RectTransform is only a container.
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
