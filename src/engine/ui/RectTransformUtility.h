#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {

class Camera;
class SceneObject;
class RectTransform;

// Screen points (pixels from the bottom-left) against interface rects. The camera is
// the one that shows the rect; nullptr means the main camera. The screen point is cast
// along the camera's view onto the rect's plane.
class RectTransformUtility {
public:
    // The screen point in `rect`'s own space (canvas units, the pivot at the origin).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector2& localPoint);
    // The world point on `rect`'s plane under the screen point.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint, const Camera* camera,
                                                   Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint, const Camera* camera);
    // Pixels from the bottom-left of a world point.
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // Where an object shows on screen: the centre of an interface element's rect, else
    // the screen point of its position (through the main camera).
    static Vector2 ScreenPointOf(const SceneObject& obj);
    // Where an object is drawn on screen, in pixels: the bounds of an interface element's
    // four corners, else an empty rect at its screen point.
    static Rect ScreenRectOf(const SceneObject& obj);
};

}  // namespace engine
