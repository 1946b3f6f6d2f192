/*
 * Draws a texture region into the element's rect and remembers the texture and region used, so
 * that DrawInputsChanged can compare.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool RawImage::DrawInputsChanged() const {
    return ColorsChanged() || !(DrawnTexture::Of(texture.get()) == drawnTexture_) || !(uvRect == drawnUvRect_);
}

void RawImage::Draw(DrawContext& ctx) {
    // Recorded ahead of the early returns; otherwise a disabled image would keep reporting the
    // same change.
    drawnTexture_ = DrawnTexture::Of(texture.get());
    drawnUvRect_ = uvRect;
    const RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return;
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0) return;
    DrawRect(ctx, transform().LocalToWorld(), rt->rect(), uvRect, texture.get(), tint);
}

}  // namespace engine
