/*
 * Builds a sprite over a shared texture and turns its pixel rect into the fractions used for
 * drawing.
 */
#include "engine/gfx/Sprite.h"

#include "engine/gfx/Texture2D.h"

namespace engine {

// A zero, negative or NaN pixelsPerUnit becomes 100, so worldSize() has no zero to divide by.
Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100.f) {
    if (texture_) name = texture_->name();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
    if (!texture_) return {0, 0, 1, 1};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // In a 128 by 64 texture, a 32 by 32 rect at (64, 0) gives {0.5, 0, 0.25, 0.5}.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
