/*
 * Tests a screen point against an element's rect and filters, and turns a local rect into a quad
 * in the frame's draw list. DrawColor also stores the colours it read, which ColorsChanged later
 * compares with the current ones.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().transformAs<RectTransform>(); }

bool Graphic::Raycast(Vector2 screenPoint, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(*rt, screenPoint, camera)) return false;
    bool valid = true;
    gameObject().ForEachComponent<ICanvasRaycastFilter>([&](const ICanvasRaycastFilter& filter, const Behaviour& b) {
        // The walk over the components goes on after a veto, so `valid` keeps later filters from
        // being asked; a disabled filter has no say.
        if (valid && b.isActiveAndEnabled() && !filter.IsRaycastLocationValid(screenPoint, camera)) valid = false;
    });
    return valid;
}

Color Graphic::DrawColor(const DrawContext& ctx) const {
    // Stored before the group alpha is multiplied in, so ColorsChanged does not notice a change of
    // that alpha alone.
    drawnColor_ = color;
    drawnTint_ = transitionTint;
    Color c = color * transitionTint;
    c.a *= ctx.groupAlpha;
    return c;
}

void Graphic::DrawRect(DrawContext& ctx, const Affine& toWorld, const Rect& local, const Rect& uv,
                       const Texture2D* texture, Color tint) {
    const Vector3 corners[4] = {{local.x, local.y, 0}, {local.x, local.yMax(), 0},
                                {local.xMax(), local.yMax(), 0}, {local.xMax(), local.y, 0}};
    Vector2 screen[4];
    for (int i = 0; i < 4; ++i) screen[i] = ctx.camera.WorldToScreenPoint(toWorld.Apply(corners[i]));
    // Wholly off the screen (a strip's items scrolled away): left out of the frame, so its
    // picture is neither made nor uploaded until it comes into view.
    if (!ctx.camera.SeesQuad(screen)) return;
    // Same corner order as `corners`; if the two differed, the picture would be turned or
    // mirrored.
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    ctx.list.AddQuad(texture, screen, uvs, tint);
}

}  // namespace engine
