#pragma once
// A painting engine on a canvas object of a headless world, as the salon sets it up:
// a renderer whose material has "_MainTex" and "_MaskTex", a RawImage, and the engine.

#include <memory>
#include <string>
#include <vector>

#include "PaintArt.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/testing/World.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "paint/Tintoro.h"

namespace paint_test {

struct PaintRig {
    engine::testing::World world;
    std::shared_ptr<engine::Material> material;
    engine::SceneObject& canvas;
    engine::MeshRenderer& renderer;
    Tintoro::Tintoro& paint;

    explicit PaintRig(std::string materialName = "Canvas",
                      std::vector<std::string> properties = {"_MainTex", "_MaskTex"})
        : material(engine::Material::Create(std::move(materialName), std::move(properties))),
          canvas(engine::SceneObject::CreateWith<engine::RectTransform>("PaintCanvas")),
          renderer(canvas.AddComponent<engine::MeshRenderer>()),
          paint((canvas.AddComponent<engine::RawImage>(), canvas.AddComponent<Tintoro::Tintoro>())) {
        renderer.material = material;
    }

    // The surface from art, read the way the salon reads the design.
    void Surface(const Art& art) { paint.SetDrawingTexture(TextureFromArt(art)); }

    // A copying brush of the paint colour: written pixels show as 'R'.
    void MarkerBrush(const Art& brush) {
        paint.SetBitmapBrush(TextureFromArt(brush, BrushAlphas()), Tintoro::BrushProperties::Default, false, true,
                             engine::Color(1, 0, 0, 1), false, true);
        paint.lockMaskPixels.assign(paint.pixels.size(), 0);  // a stamp needs a lock buffer
    }

    // The ink brush as the salon selects it, without lock masks.
    void InkBrush(const Art& brush, engine::Color colour = {1, 0, 0, 1}, bool canDrawOnBlack = false) {
        paint.SetBitmapBrush(TextureFromArt(brush, BrushAlphas()), Tintoro::BrushProperties::Default, true,
                             canDrawOnBlack, colour, false, true);
        paint.lockMaskPixels.assign(paint.pixels.size(), 0);
    }

    Art SurfaceArt() const { return ToArt(paint.pixels, paint.texWidth, paint.texHeight); }
    Art LockArt() const { return LockToArt(paint.lockMaskPixels, paint.texWidth, paint.texHeight); }
    engine::Color32 Pixel(int x, int y) const { return PixelAt(paint.pixels, paint.texWidth, x, y); }
};

}  // namespace paint_test
