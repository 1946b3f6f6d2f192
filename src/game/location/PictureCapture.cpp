/*
 * Redraws part of the interface on the CPU into a new texture. Capture measures the root and sets
 * up a pixel buffer, Visit walks the active objects from back to front, and Paint lays each
 * graphic over what is already there. Paint works backwards, asking for every output pixel which
 * point of the graphic lands on it, so rotated or scaled images leave no holes. The buffer is
 * written to the texture only at the end.
 */
#include "game/location/PictureCapture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// The texture and the part of it (in texture fractions) a graphic shows; false when it
// draws no texture.
bool TextureOf(const Graphic& graphic, const Texture2D*& texture, Rect& uv) {
    if (auto* image = dynamic_cast<const Image*>(&graphic)) {
        // An image without a sprite or texture is left out of the picture, even if it has a
        // colour.
        if (!image->sprite || !image->sprite->texture()) return false;
        texture = image->sprite->texture().get();
        uv = image->sprite->uvRect();
        return true;
    }
    if (auto* raw = dynamic_cast<const RawImage*>(&graphic)) {
        if (!raw->texture) return false;
        texture = raw->texture.get();
        uv = raw->uvRect;
        return true;
    }
    return false;
}

// The texture at fractions (u, v), filtered as the texture asks, clamped at the edges.
Color Sample(const Texture2D& texture, float u, float v) {
    if (texture.filterMode == FilterMode::Point)
        return texture.GetPixel(static_cast<int>(std::floor(u * texture.width())),
                                static_cast<int>(std::floor(v * texture.height())));
    // Pixel centres lie at halves, hence the shift. In a texture 4 wide, u = 0.5 gives x = 1.5, so
    // pixels 1 and 2 are mixed equally. At the borders x0 can be -1 or x0 + 1 can equal the width,
    // which is left to GetPixel.
    const float x = u * texture.width() - 0.5f;
    const float y = v * texture.height() - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto lerp = [](const Color& a, const Color& b, float t) { return a * (1 - t) + b * t; };
    const Color bottom = lerp(texture.GetPixel(x0, y0), texture.GetPixel(x0 + 1, y0), fx);
    const Color top = lerp(texture.GetPixel(x0, y0 + 1), texture.GetPixel(x0 + 1, y0 + 1), fx);
    return lerp(bottom, top, fy);
}

// The alpha of the groups from `graphic` up to and including `root`.
float GroupAlpha(const Transform& graphic, const Transform& root) {
    // Groups above the root are not counted, so a fade on the surrounding screen does not reach
    // the picture.
    float alpha = 1;
    for (const Transform* t = &graphic; t; t = t->parent()) {
        if (auto* group = t->gameObject().GetComponent<CanvasGroup>()) alpha *= group->GroupAlpha();
        if (t == &root) break;
    }
    return alpha;
}

// Straight-alpha "over".
void Blend(Color& dst, const Color& src) {
    // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha.
    // Half-transparent white over an empty pixel stays white at alpha 0.5; over opaque black it
    // gives grey 0.5 at alpha 1. The return avoids dividing by zero when both are empty.
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0) return;
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// The picture being drawn: the root's rect, one pixel per canvas unit, row 0 at the bottom.
struct Target {
    // Refers to the root and to Capture's buffer without owning them, so it must not outlive that
    // call.
    const RectTransform& root;
    Rect area;
    Affine toWorld;
    int width, height;
    std::vector<Color>& pixels;
};

void Paint(const Graphic& graphic, Target& target) {
    const Texture2D* texture = nullptr;
    Rect uv;
    const RectTransform* rect = graphic.rectTransform();
    if (!rect || !TextureOf(graphic, texture, uv)) return;
    const Rect local = rect->rect();
    if (local.width <= 0 || local.height <= 0) return;
    Color tint = graphic.color;
    tint.a *= GroupAlpha(*rect, target.root);
    // This also skips tattoo images still at their clear colour.
    if (tint.a <= 0) return;

    // Takes a point from the root's space to the world and on into the graphic's own space.
    const Affine toGraphic = rect->LocalToWorld().Inverse() * target.toWorld;
    for (int py = 0; py < target.height; ++py) {
        for (int px = 0; px < target.width; ++px) {
            // The half steps to the middle of the pixel, so edges are judged by pixel centres.
            const Vector3 p = toGraphic.Apply({target.area.x + px + 0.5f, target.area.y + py + 0.5f, 0});
            const Vector2 q{p.x, p.y};
            if (!local.Contains(q)) continue;
            const float fu = (q.x - local.x) / local.width, fv = (q.y - local.y) / local.height;
            const Color src = Sample(*texture, uv.x + fu * uv.width, uv.y + fv * uv.height) * tint;
            Blend(target.pixels[static_cast<size_t>(py) * target.width + px], src);
        }
    }
}

// Depth first, in drawing order, through active objects only.
void Visit(const Transform& t, Target& target) {
    const SceneObject& obj = t.gameObject();
    // An inactive object hides its whole subtree, so the walk stops here.
    if (!obj.activeSelf()) return;
    for (const auto& behaviour : obj.behaviours())
        if (auto* graphic = dynamic_cast<const Graphic*>(behaviour.get()); graphic && graphic->enabled())
            Paint(*graphic, target);
    for (int i = 0; i < t.childCount(); ++i) Visit(*t.GetChild(i), target);
}

}  // namespace

std::shared_ptr<Texture2D> PictureCapture::Capture(const RectTransform& root) {
    const Rect area = root.rect();
    // At least one pixel each way, so an empty rect still gives a valid texture.
    const int w = std::max(1, static_cast<int>(std::lround(area.width)));
    const int h = std::max(1, static_cast<int>(std::lround(area.height)));
    auto picture = Texture2D::Create(w, h, "Picture");
    std::vector<Color> pixels = picture->GetPixels();
    Target target{root, area, root.LocalToWorld(), w, h, pixels};
    Visit(root, target);
    picture->SetPixels(pixels);
    return picture;
}
