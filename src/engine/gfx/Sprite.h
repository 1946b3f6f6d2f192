#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace engine {

class Texture2D;

// A rectangle of a texture shown as an image. The rect is in texture pixels from the
// bottom-left; the pivot is a fraction of the rect (0.5, 0.5 is its centre). In the world
// a sprite measures rect / pixelsPerUnit units.
class Sprite {
public:
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.f);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    const Vector2& pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // The rect in texture fractions (0..1), for drawing.
    Rect uvRect() const;
    // Size in world units.
    Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
};

}  // namespace engine
