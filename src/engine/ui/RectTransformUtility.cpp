/*
 * Converts between screen pixels and interface rects through a camera. The hit test builds on the
 * local-point conversion, which builds on the world-point one, so a missing camera fails all three
 * in the same way. ScreenPointOf and ScreenRectOf go the other way, from an object to the pixels
 * it occupies, through the main camera.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

#include "engine/core/SceneObject.h"

#include "engine/gfx/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!camera) camera = Camera::main();
    // A false result leaves the output point unwritten, here and in the local version, so callers
    // must check it before reading the point.
    if (!camera) return false;
    // The camera looks along +z, so the rect's plane is at the depth of its origin.
    const float depth = camera->WorldToScreenPoint(rect.position()).z;
    // The depth picks the one point along the view that lies at the rect's distance.
    worldPoint = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, depth});
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    localPoint = rect.InverseTransformPoint(world);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) camera = Camera::main();
    // Without a camera the result is (0, 0).
    if (!camera) return {};
    return camera->WorldToScreenPoint(worldPoint);
}

Vector2 RectTransformUtility::ScreenPointOf(const SceneObject& obj) {
    // The centre is not the transform's position unless the pivot is central: a 100 by 40 rect
    // with its pivot at (0, 0) has its centre at (50, 20).
    if (auto* rt = obj.transformAs<RectTransform>())
        return WorldToScreenPoint(nullptr, rt->TransformPoint(Vector3(rt->rect().center())));
    return WorldToScreenPoint(nullptr, obj.transform().position());
}

Rect RectTransformUtility::ScreenRectOf(const SceneObject& obj) {
    const auto* rt = obj.transformAs<RectTransform>();
    if (!rt) {
        const Vector2 at = ScreenPointOf(obj);
        return {at.x, at.y, 0, 0};
    }
    const Rect local = rt->rect();
    // All four corners are needed because rotation can make any of them the outermost; a square of
    // side 100 turned by 45 degrees spans about 141.
    const Vector2 corners[] = {local.min(), {local.xMax(), local.y}, local.max(), {local.x, local.yMax()}};
    // The bounds start from a real corner; starting from zero would stretch them to the screen's
    // origin.
    Vector2 lo = WorldToScreenPoint(nullptr, rt->TransformPoint(Vector3(corners[0])));
    Vector2 hi = lo;
    for (const Vector2 corner : corners) {
        const Vector2 at = WorldToScreenPoint(nullptr, rt->TransformPoint(Vector3(corner)));
        lo = {std::min(lo.x, at.x), std::min(lo.y, at.y)};
        hi = {std::max(hi.x, at.x), std::max(hi.y, at.y)};
    }
    return Rect::MinMax(lo, hi);
}

}  // namespace engine
