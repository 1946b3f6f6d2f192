/*
 * Submits one textured quad for the element's rect, or nothing when it has no RectTransform, is
 * disabled or has no alpha left.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RawImage::Draw(DrawContext& ctx) {
    const RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return;
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0) return;
    DrawRect(ctx, transform().LocalToWorld(), rt->rect(), uvRect, texture.get(), tint);
}

}  // namespace engine
