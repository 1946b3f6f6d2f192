/*
 * Converts points between world, screen pixels and viewport using the camera's position and one
 * scale, unitsPerPixel. OnEnable and OnDisable keep a shared list of cameras, so main() searches
 * that short list and not the scene. The world and viewport conversions are chained through screen
 * pixels, so they follow the same scale.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {
// Enabled cameras in the order they were enabled; main() is asked many times a frame.
std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    // A listed camera may be gone or inactive, hence both checks before isMain().
    for (auto& ref : LiveCameras())
        if (Camera* c = ref.Get(); c && c->isActiveAndEnabled() && c->isMain()) return c;
    return nullptr;
}

bool Camera::isMain() const { return bIsMain || gameObject().name == "Main Camera"; }

void Camera::OnEnable() { LiveCameras().emplace_back(this); }

void Camera::OnDisable() {
    auto& cams = LiveCameras();
    // Entries that read null go too, so references to dead cameras do not pile up.
    std::erase_if(cams, [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

bool Camera::SeesQuad(const Vector2 (&screenCorners)[4]) const {
    const float w = static_cast<float>(pixelWidth()), h = static_cast<float>(pixelHeight());
    // Each flag survives only while all corners so far lie beyond its edge. A quad diagonally off
    // a screen corner can keep none of them, so true means possibly visible.
    bool left = true, right = true, below = true, above = true;
    for (const Vector2& c : screenCorners) {
        left = left && c.x <= 0;
        right = right && c.x >= w;
        below = below && c.y <= 0;
        above = above && c.y >= h;
    }
    return !(left || right || below || above);
}

int Camera::pixelWidth() const { return Screen::width; }
int Camera::pixelHeight() const { return Screen::height; }
float Camera::aspect() const { return static_cast<float>(Screen::width) / static_cast<float>(std::max(1, Screen::height)); }
// With orthographicSize 6.4 and a frame 1280 pixels high, 12.8 / 1280 gives 0.01 units per pixel.
float Camera::unitsPerPixel() const { return 2.f * orthographicSize / Screen::frameHeight(); }

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector3 eye = transform().position();
    // At 0.01 units per pixel this is 100, so a point 1 unit right of the eye lands at x = 460 on
    // a screen 720 wide.
    const float ppu = 1.f / unitsPerPixel();
    return {(world.x - eye.x) * ppu + Screen::width * 0.5f, (world.y - eye.y) * ppu + Screen::height * 0.5f,
            world.z - eye.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector3 eye = transform().position();
    const float upp = unitsPerPixel();
    return {eye.x + (screen.x - Screen::width * 0.5f) * upp, eye.y + (screen.y - Screen::height * 0.5f) * upp,
            eye.z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(std::max(1, Screen::width)),
            screen.y / static_cast<float>(std::max(1, Screen::height)), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * Screen::width, viewport.y * Screen::height, viewport.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    // The near plane distance is passed as the screen point's z, which puts the origin at eye.z +
    // nearClipPlane.
    return Ray(ScreenToWorldPoint({screen.x, screen.y, nearClipPlane}), {0, 0, 1});
}

}  // namespace engine
