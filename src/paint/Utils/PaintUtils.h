#pragma once
#include <memory>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

namespace Tintoro {

// Texture helpers of the painting engine.
class PaintUtils {
public:
    // The part of the sprite's texture that the sprite covers, as a new readable texture
    // of the rectangle's size (each side truncated to whole pixels).
    static std::shared_ptr<engine::Texture2D> ConvertSpriteToTexture(const engine::Sprite& sprite);
    // The same into `reuse` when it already has the rectangle's size (no allocation),
    // otherwise into a new texture.
    static std::shared_ptr<engine::Texture2D> ConvertSpriteToTexture(const engine::Sprite& sprite,
                                                                      std::shared_ptr<engine::Texture2D> reuse);
};

}  // namespace Tintoro
