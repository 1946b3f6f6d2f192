/*
 * Builds the stencil, mask and dark-detail textures from a design, fills the paint canvas from it,
 * and combines two images into one. The pixel work is done by TattooImages; the code here checks
 * the inputs, provides the target textures and uploads the results. The three generated textures
 * are kept and reused while the size stays the same, so a handle returned earlier then shows the
 * newer image.
 */
#include "game/salon/SalonImages.h"

#include "engine/core/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "game/salon/TattooImages.h"
#include "paint/Tintoro.h"
#include "paint/Utils/PaintUtils.h"

using namespace engine;

namespace {

// A texture of `source`'s size for a generated image: `previous` when it already has that
// size, otherwise a new one.
SalonImages::TextureRef SameSize(const SalonImages::TextureRef& previous, const Texture2D& source) {
    // Both sides must match: a 256 by 128 texture is not reused for a 128 by 256 design.
    if (previous && previous->width() == source.width() && previous->height() == source.height()) return previous;
    return Texture2D::Create(source.width(), source.height());
}

}  // namespace

void SalonImages::ReadDesign(const Sprite& design) {
    paintSurface_ = Tintoro::PaintUtils::ConvertSpriteToTexture(design, paintSurface_);
}

SalonImages::TextureRef SalonImages::GenerateStencilTexture(const TextureRef& texOriginal) {
    if (!texOriginal) return nullptr;
    stencilTex_ = SameSize(stencilTex_, *texOriginal);
    TattooImages::Stencil(texOriginal->GetRawTextureData(), stencilTex_->rawData());
    stencilTex_->Apply();
    return stencilTex_;
}

SalonImages::TextureRef SalonImages::GenerateMaskTexture(const TextureRef& texOriginal) {
    if (!texOriginal) return nullptr;
    maskTexture_ = SameSize(maskTexture_, *texOriginal);
    const int64_t first = TattooImages::Mask(texOriginal->GetRawTextureData(), maskTexture_->rawData());
    // The start point is taken only while tY_ is negative, so a later mask does not move it. At
    // width 256, index 600 gives row 2 and column 88.
    if (tY_ < 0 && first >= 0) {
        tY_ = static_cast<int>(first / texOriginal->width());
        tX_ = static_cast<int>(first % texOriginal->width());
    }
    maskTexture_->Apply();
    return maskTexture_;
}

SalonImages::TextureRef SalonImages::GenerateStencil_BlackDetailsOverlayTexture(const TextureRef& texOriginal) {
    if (!texOriginal) return nullptr;
    overlayTex_ = SameSize(overlayTex_, *texOriginal);
    TattooImages::BlackDetails(texOriginal->GetRawTextureData(), overlayTex_->rawData());
    overlayTex_->Apply();
    return overlayTex_;
}

void SalonImages::FillCanvas(Tintoro::Tintoro& paint, const TextureRef& texOriginal, bool dimDark) {
    if (!texOriginal) return;
    // The sizes compared are byte counts, and a mismatch leaves the canvas untouched.
    if (paint.pixels.size() != texOriginal->GetRawTextureData().size()) {
        Log::Warning("The design and the paint canvas differ in size; the canvas is left as it was");
        return;
    }
    TattooImages::CanvasFromDesign(texOriginal->GetRawTextureData(), paint.pixels, dimDark);
    // The flag is raised before UpdateTexture so that the call finds the new pixels marked as
    // pending.
    paint.textureNeedsUpdate = true;
    paint.UpdateTexture();
}

void SalonImages::SetPixelsRuvoFromTexAlpha(Tintoro::Tintoro& paint, const TextureRef& texOriginal) {
    FillCanvas(paint, texOriginal, true);
}

void SalonImages::SetPixelsRuvoFromTex(Tintoro::Tintoro& paint, const TextureRef& texOriginal) {
    FillCanvas(paint, texOriginal, false);
}

SalonImages::TextureRef SalonImages::CombineImages(const TextureRef& texA, const TextureRef& texB) {
    // A missing image or unequal sizes give null, so callers have to check the result.
    if (!texA || !texB || texA->width() != texB->width() || texA->height() != texB->height()) return nullptr;
    // A new texture is made on each call, so one combined image is not overwritten by the next.
    TextureRef out = Texture2D::Create(texA->width(), texA->height());
    TattooImages::Combine(texA->GetRawTextureData(), texB->GetRawTextureData(), out->rawData());
    out->Apply();
    return out;
}
