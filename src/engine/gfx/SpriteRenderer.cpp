/*
 * Draws a sprite as one textured quad, taking its corners from local space through the world to
 * the screen. Draw() notes the sprite, texture and colour it used; DrawInputsChanged() compares
 * the current ones with that note.
 */
#include "engine/gfx/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"

namespace engine {

bool SpriteRenderer::DrawInputsChanged() const {
    return sprite.get() != drawnSprite_ || !(color == drawnColor_) ||
           !(DrawnTexture::Of(sprite ? sprite->texture().get() : nullptr) == drawnTexture_);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    // Noted before the early returns, so that a missing or off-screen sprite does not count as
    // changed on every later frame.
    drawnSprite_ = sprite.get();
    drawnTexture_ = DrawnTexture::Of(sprite ? sprite->texture().get() : nullptr);
    drawnColor_ = color;
    if (!sprite || !sprite->texture()) return;
    const Vector2 size = sprite->worldSize();
    // Puts the pivot at the local origin: size 2 by 1 with pivot (0.5, 0) gives lo (-1, 0) and hi
    // (1, 1).
    const Vector2 lo = {-sprite->pivot().x * size.x, -sprite->pivot().y * size.y};
    const Vector2 hi = lo + size;
    const Affine toWorld = transform().LocalToWorld();
    const Vector3 local[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
    Vector2 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = ctx.camera.WorldToScreenPoint(toWorld.Apply(local[i]));
    if (!ctx.camera.SeesQuad(corners)) return;  // off the screen, as an image is left out

    const Rect uv = sprite->uvRect();
    // Same corner order as `local`; a mismatch would turn or mirror the picture.
    const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.y}};
    Color tint = color;
    tint.a *= ctx.groupAlpha;
    ctx.list.AddQuad(sprite->texture().get(), corners, uvs, tint);
}

}  // namespace engine
