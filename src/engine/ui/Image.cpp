/*
 * Draws a sprite, or a plain tinted rect when there is none, as one quad. Draw records the inputs
 * it used, and DrawInputsChanged compares them with the present ones.
 */
#include "engine/ui/Image.h"

#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
// Canvas units per world unit of a sprite: a sprite of 100 pixels per unit shows one
// canvas unit per pixel.
constexpr float kReferencePixelsPerUnit = 100;
}  // namespace

// A sprite of 200 by 100 pixels at 200 pixels per unit becomes 100 by 50 canvas units.
void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSize(sprite->rect().size() * (kReferencePixelsPerUnit / sprite->pixelsPerUnit()));
}

Image::Drawn Image::Inputs() const {
    return {sprite.get(), DrawnTexture::Of(sprite ? sprite->texture().get() : nullptr), type, fillAmount, preserveAspect};
}

bool Image::DrawInputsChanged() const { return ColorsChanged() || !(Inputs() == drawn_); }

void Image::Draw(DrawContext& ctx) {
    // Recorded before the early returns, so these inputs count as seen even when nothing is drawn.
    drawn_ = Inputs();
    const RectTransform* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return;
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0) return;

    Rect r = rt->rect();
    Rect uv{0, 0, 1, 1};
    const Texture2D* texture = nullptr;
    if (sprite) {
        texture = sprite->texture().get();
        uv = sprite->uvRect();
        const Rect& px = sprite->rect();
        if (preserveAspect && px.width > 0 && px.height > 0 && r.width > 0 && r.height > 0) {
            // Shrink one side around the pivot so the picture keeps its proportions.
            const float aspect = px.width / px.height;
            // A square sprite in a 200 by 100 rect has aspect 1: the width becomes 100, and with
            // pivot.x 0.5 the left edge moves in by 50.
            const Vector2 pivot = rt->pivot();
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * pivot.x;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * pivot.y;
                r.height = h;
            }
        }
    }
    if (type == Type::Filled) {
        const float amount = fillAmount < 0 ? 0.f : (fillAmount > 1 ? 1.f : fillAmount);
        if (amount <= 0) return;
        // Rect and uv shrink by the same share, so the picture is cut off at its xMax side, not
        // squeezed: at 0.25 the first quarter shows at its usual scale.
        r.width *= amount;
        uv.width *= amount;
    }
    DrawRect(ctx, transform().LocalToWorld(), r, uv, texture, tint);
}

}  // namespace engine
