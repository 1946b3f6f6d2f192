#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/gfx/Ray.h"

namespace engine {

// An orthographic camera looking along +z. The screen's 9:16 frame (Screen::frameHeight
// pixels high: the whole screen of a 9:16 phone, the middle of a taller one) spans
// 2 × orthographicSize world units, and the screen centre is the camera's x, y. Only the camera's world position
// counts: its rotation and scale are ignored (the game never turns or scales a camera).
// Screen points are pixels from the bottom-left with z = world distance from the camera.
class Camera : public Behaviour {
public:
    float orthographicSize = 6.4f;  // half the 9:16 frame's height, world units
    Color backgroundColor = Color::black();
    float nearClipPlane = 0.3f;  // rays start here, world units in front of the camera
    float farClipPlane = 1000.f;
    // A main camera is marked, or sits on an object named "Main Camera".
    bool bIsMain = false;

    // The first enabled camera on an active object that is main (in the order they were
    // enabled), or nullptr.
    static Camera* main();
    bool isMain() const;

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points run 0..1 across the screen, z as for screen points.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // The ray through a screen point, from the near plane along +z.
    Ray ScreenPointToRay(Vector2 screen) const;
    // Whether a quad with these screen corners can show any pixel: false when all four
    // lie beyond one edge of the screen.
    bool SeesQuad(const Vector2 (&screenCorners)[4]) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
