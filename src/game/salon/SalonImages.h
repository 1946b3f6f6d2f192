#pragma once
#include <memory>

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine
namespace Tintoro {
class Tintoro;
}

// The images of the tattoo on the salon's skin, each derived from the design image: the
// stencil, the paint mask with its seed point, and the black-detail overlay. A generated
// image reuses the previous one of the same size, so choosing again does not allocate.
class SalonImages {
public:
    using TextureRef = std::shared_ptr<engine::Texture2D>;

    // The chosen design, read into the design image.
    void ReadDesign(const engine::Sprite& design);
    const TextureRef& design() const { return paintSurface_; }
    const TextureRef& stencil() const { return stencilTex_; }
    const TextureRef& mask() const { return maskTexture_; }
    // The seed point: the first opaque design pixel, (-1, -1) until a mask finds one.
    int tX() const { return tX_; }
    int tY() const { return tY_; }

    // Each keeps what it makes as this salon's image of that kind.
    TextureRef GenerateStencilTexture(const TextureRef& texOriginal);
    // Also sets the seed point, once per scene.
    TextureRef GenerateMaskTexture(const TextureRef& texOriginal);
    TextureRef GenerateStencil_BlackDetailsOverlayTexture(const TextureRef& texOriginal);

    // Fill the painting engine's canvas from the design: dimming its dark pixels, or exact.
    static void SetPixelsRuvoFromTexAlpha(Tintoro::Tintoro& paint, const TextureRef& texOriginal);
    static void SetPixelsRuvoFromTex(Tintoro::Tintoro& paint, const TextureRef& texOriginal);
    // A new image: the overlay `texB` over the painted canvas `texA`; null when their sizes differ.
    static TextureRef CombineImages(const TextureRef& texA, const TextureRef& texB);

private:
    static void FillCanvas(Tintoro::Tintoro& paint, const TextureRef& texOriginal, bool dimDark);

    TextureRef paintSurface_;  // the design image
    TextureRef stencilTex_;
    TextureRef maskTexture_;
    TextureRef overlayTex_;
    int tX_ = -1, tY_ = -1;
};
