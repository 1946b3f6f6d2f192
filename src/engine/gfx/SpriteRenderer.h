#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Sprite.h"

namespace engine {

// Draws a sprite in the world at its object's transform: rect / pixelsPerUnit units
// large, placed by the sprite's pivot, tinted by `color`.
class SpriteRenderer : public Behaviour, public IDrawable {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();

    void Draw(DrawContext& ctx) override;
    bool DrawInputsChanged() const override;

private:
    const Sprite* drawnSprite_ = nullptr;
    DrawnTexture drawnTexture_;
    Color drawnColor_ = Color::clear();
};

}  // namespace engine
