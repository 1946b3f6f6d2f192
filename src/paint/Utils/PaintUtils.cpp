#include "paint/Utils/PaintUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"

namespace Tintoro {

std::shared_ptr<engine::Texture2D> PaintUtils::ConvertSpriteToTexture(const engine::Sprite& sprite) {
    const engine::Rect& rect = sprite.rect();
    const int width = static_cast<int>(rect.width), height = static_cast<int>(rect.height);
    auto out = engine::Texture2D::Create(width, height);
    const std::shared_ptr<engine::Texture2D>& atlas = sprite.texture();
    if (!atlas) return out;
    const int x0 = static_cast<int>(rect.x), y0 = static_cast<int>(rect.y);
    const auto src = atlas->GetRawTextureData();
    const auto dst = out->rawData();
    // Pixels outside the atlas repeat its edge, as reading a pixel there does.
    for (int y = 0; y < out->height(); ++y) {
        const int sy = std::clamp(y0 + y, 0, atlas->height() - 1);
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
