/*
 * Copies the rectangle a sprite covers out of its atlas into a separate texture, reusing the
 * caller's texture when the size fits. Whole rows are copied when the rectangle lies within the
 * atlas from left to right; otherwise each pixel's column is clamped on its own.
 */
#include "paint/Utils/PaintUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"

namespace Tintoro {

std::shared_ptr<engine::Texture2D> PaintUtils::ConvertSpriteToTexture(const engine::Sprite& sprite) {
    return ConvertSpriteToTexture(sprite, nullptr);
}

std::shared_ptr<engine::Texture2D> PaintUtils::ConvertSpriteToTexture(const engine::Sprite& sprite,
                                                                      std::shared_ptr<engine::Texture2D> reuse) {
    const engine::Rect& rect = sprite.rect();
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    // Sides are compared as at least 1, so a width of 0.6, truncated to 0, still accepts a texture
    // 1 pixel wide.
    std::shared_ptr<engine::Texture2D> out = reuse && reuse->width() == std::max(1, width) && reuse->height() == std::max(1, height)
                                                 ? std::move(reuse)
                                                 : engine::Texture2D::Create(width, height);
    const std::shared_ptr<engine::Texture2D>& atlas = sprite.texture();
    // Without an atlas nothing is written, so a reused texture comes back with its earlier pixels.
    if (!atlas) return out;
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const auto src = atlas->GetRawTextureData();
    const auto dst = out->rawData();
    // Pixels outside the atlas repeat its edge, as reading a pixel there does.
    const bool rowsInside = x0 >= 0 && x0 + out->width() <= atlas->width();
    for (int y = 0; y < out->height(); ++y) {
        // Clamping the row here keeps both copy paths inside the atlas vertically: with 64 rows
        // and y0 = 60, y = 6 gives 66 and reads row 63.
        const int sy = std::clamp(y0 + y, 0, atlas->height() - 1);
        if (rowsInside) {
            std::memcpy(&dst[static_cast<size_t>(y) * out->width() * 4],
                        &src[(static_cast<size_t>(sy) * atlas->width() + x0) * 4], static_cast<size_t>(out->width()) * 4);
            continue;
        }
        for (int x = 0; x < out->width(); ++x) {
            const int sx = std::clamp(x0 + x, 0, atlas->width() - 1);
            std::memcpy(&dst[(static_cast<size_t>(y) * out->width() + x) * 4],
                        &src[(static_cast<size_t>(sy) * atlas->width() + sx) * 4], 4);
        }
    }
    out->Apply();
    return out;
}

}  // namespace Tintoro
