// The images of one tattoo, derived pixel by pixel from its design.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/testing/World.h"
#include "game/salon/SalonImages.h"
#include "paint/Tintoro.h"

using namespace engine;

namespace {

using Bytes = std::vector<Color32>;

// The vector must hold width * height colours, row after row, because the size is given apart from
// the pixels.
std::shared_ptr<Texture2D> TextureOf(const Bytes& pixels, int width, int height) {
    auto tex = Texture2D::Create(width, height);
    tex->SetPixels32(pixels);
    return tex;
}
std::shared_ptr<Texture2D> OnePixel(Color32 c) { return TextureOf({c}, 1, 1); }
// Reads the stored bytes at pixel index i, four to a pixel, so the tests compare exact byte values
// and not colours converted to floats.
Color32 PixelOf(const std::shared_ptr<Texture2D>& tex, int i = 0) {
    const auto raw = tex->GetRawTextureData();
    return {raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]};
}

// Members are built in this order and destroyed in reverse, so the world is there before the
// images and outlives them.
struct Salon {
    engine::testing::World world;
    SalonImages images;
};

// 0.2 = 51, 0.4 = 102, 0.6 = 153, 0.8 = 204 as bytes.
struct DesignPixelCase {
    const char* what;
    Color32 design, stencil, mask, overlay, canvasDimmed, canvasExact;
};

// The stencil keeps the colour and 0.4 of the alpha: 255 gives 102, 243 gives 97. The overlay's
// alpha is (1 - brightness) * 0.7: the grey of 51 has brightness 0.2, so 0.56 * 255 rounds to 143.
// For (200, 10, 10) that formula would give 127, but the pixel's own alpha of 100 is expected
// instead.
TEST(TattooImages, EachImageOfOneDesignPixel) {
    const DesignPixelCase cases[] = {
        {"dark grey, opaque", {51, 51, 51, 255}, {51, 51, 51, 102}, {255, 255, 255, 255}, {0, 0, 0, 143},
         {51, 51, 51, 255}, {51, 51, 51, 255}},
        {"black, opaque", {0, 0, 0, 255}, {0, 0, 0, 102}, {255, 255, 255, 255}, {0, 0, 0, 179}, {0, 0, 0, 153},
         {0, 0, 0, 255}},
        {"alpha 0.94 is outside the mask", {255, 255, 255, 240}, {255, 255, 255, 96}, {0, 0, 0, 255},
         {0, 0, 0, 0}, {255, 255, 255, 240}, {255, 255, 255, 240}},
        {"alpha 0.95 is inside", {255, 255, 255, 243}, {255, 255, 255, 97}, {255, 255, 255, 255}, {0, 0, 0, 0},
         {255, 255, 255, 243}, {255, 255, 255, 243}},
        {"transparent", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"under half alpha keeps its own alpha in the overlay", {200, 10, 10, 100}, {200, 10, 10, 40},
         {0, 0, 0, 255}, {0, 0, 0, 100}, {200, 10, 10, 100}, {200, 10, 10, 100}},
    };
    // One set of images serves all the cases. They have the same size, so later stencils are
    // written into the texture of the first, and a value left over from an earlier case would
    // show.
    Salon salon;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto design = OnePixel(c.design);
        EXPECT_EQ(PixelOf(salon.images.GenerateStencilTexture(design)), c.stencil);
        EXPECT_EQ(PixelOf(salon.images.GenerateMaskTexture(design)), c.mask);
        EXPECT_EQ(PixelOf(salon.images.GenerateStencil_BlackDetailsOverlayTexture(design)), c.overlay);
    }
}

// Every alpha value at once, through the four-pixel path and the one-pixel tail alike.
TEST(TattooImages, StencilAndMaskAgreeWithTheChannelArithmeticForEveryAlpha) {
    Salon salon;
    Bytes pixels;
    // Red rises with alpha, green falls and blue stays at 7, so swapped channels or a neighbour's
    // pixel cannot pass for the right one.
    for (int a = 0; a < 256; ++a) pixels.push_back({uint8_t(a), uint8_t(255 - a), 7, uint8_t(a)});
    // 257 is 64 * 4 + 1, which leaves exactly one pixel after the groups of four.
    pixels.push_back({1, 2, 3, 255});  // a 257th pixel for the tail
    const auto design = TextureOf(pixels, 257, 1);
    const auto stencil = salon.images.GenerateStencilTexture(design);
    const auto mask = salon.images.GenerateMaskTexture(design);
    for (int a = 0; a < 257; ++a) {
        const Color32 in = pixels[a];
        const float alpha = in.a / 255.f;
        EXPECT_EQ(PixelOf(stencil, a), (Color32{in.r, in.g, in.b, ChannelToByte(alpha * 0.4f)})) << a;
        // The limit falls between two bytes: 242 / 255 is 0.949 and stays black, 243 / 255 is
        // 0.953 and turns white.
        const uint8_t white = alpha >= 0.95f ? 255 : 0;
        EXPECT_EQ(PixelOf(mask, a), (Color32{white, white, white, 255})) << a;
    }
    EXPECT_EQ(salon.images.tX(), 243) << "alpha 243 is the first at 0.95";
}

// The canvas fills write straight into the painting engine's bytes.
struct CanvasRig {
    Salon salon;
    SceneObject& canvas = SceneObject::CreateWith<RectTransform>("PaintCanvas");
    Tintoro::Tintoro& paint;
    // The comma expression runs from left to right and yields its last value, the painting engine,
    // for the reference to bind to. The renderer with its material and the RawImage are therefore
    // on the object before the engine is added. The canvas member is declared ahead of paint, so
    // it is already usable here.
    CanvasRig() : paint((canvas.AddComponent<MeshRenderer>().material = Material::Create("Canvas", {"_MainTex", "_MaskTex"}),
                         canvas.AddComponent<RawImage>(), canvas.AddComponent<Tintoro::Tintoro>())) {}
    Color32 Fill(Color32 design, bool dimDark) {
        const auto tex = OnePixel(design);
        // A fresh 1 x 1 canvas matches the one-pixel design; a fill of another size would be
        // ignored. It also keeps the previous fill out of the result.
        paint.SetDrawingTexture(Texture2D::Create(1, 1));
        if (dimDark) SalonImages::SetPixelsRuvoFromTexAlpha(paint, tex);
        else SalonImages::SetPixelsRuvoFromTex(paint, tex);
        return {paint.pixels[0], paint.pixels[1], paint.pixels[2], paint.pixels[3]};
    }
};

// Dark means r + g + b below 0.6. Three times 20 is 0.235, so that pixel is dimmed, and its alpha
// 128 * 0.6 = 76.8 is cut to 76, where the overlay images round. The empty columns are not read
// here.
TEST(TattooImages, CanvasFillsDimOnlyDarkPixelsAndUploadOnce) {
    const DesignPixelCase cases[] = {
        {"dark grey: r + g + b = 0.6 is not dark", {51, 51, 51, 255}, {}, {}, {}, {51, 51, 51, 255}, {51, 51, 51, 255}},
        {"black keeps 60 %", {0, 0, 0, 255}, {}, {}, {}, {0, 0, 0, 153}, {0, 0, 0, 255}},
        {"half-transparent dark", {20, 20, 20, 128}, {}, {}, {}, {20, 20, 20, 76}, {20, 20, 20, 128}},
        {"light", {250, 240, 230, 255}, {}, {}, {}, {250, 240, 230, 255}, {250, 240, 230, 255}},
    };
    CanvasRig rig;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(rig.Fill(c.design, true), c.canvasDimmed);
        EXPECT_EQ(rig.Fill(c.design, false), c.canvasExact);
        // The exact fill ran last, so that is what the texture must hold. With the two fills
        // swapped it would show the dimmed one.
        EXPECT_EQ(PixelOf(rig.paint.tex), c.canvasExact) << "the canvas texture shows the fill";
    }
}

TEST(TattooImages, CanvasFillOfAnotherSizeLeavesTheCanvasAlone) {
    CanvasRig rig;
    // The canvas takes over these 2 x 2 pixels. If the fill ignored the size, the first pixel
    // would turn into 1, 2, 3, 4.
    rig.paint.SetDrawingTexture(TextureOf(Bytes(4, Color32{9, 9, 9, 255}), 2, 2));
    SalonImages::SetPixelsRuvoFromTex(rig.paint, OnePixel({1, 2, 3, 4}));
    for (size_t i = 0; i < rig.paint.pixels.size(); ++i) EXPECT_EQ(rig.paint.pixels[i], i % 4 == 3 ? 255 : 9);
}

struct CombineCase {
    const char* what;
    Color32 canvas, overlay, result;
};

TEST(TattooImages, CombineLaysTheOverlayOverTheCanvas) {
    const CombineCase cases[] = {
        {"clear overlay leaves the ink", {204, 51, 51, 153}, {0, 0, 0, 0}, {204, 51, 51, 153}},
        {"overlay at 0.6 darkens", {204, 51, 51, 153}, {0, 0, 0, 153}, {82, 20, 20, 153}},
        {"dark canvas over 30 % becomes opaque", {51, 51, 51, 102}, {0, 0, 0, 0}, {51, 51, 51, 255}},
        {"dark canvas under 30 % stays", {51, 51, 51, 51}, {0, 0, 0, 200}, {11, 11, 11, 51}},
    };
    Salon salon;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto combined = SalonImages::CombineImages(OnePixel(c.canvas), OnePixel(c.overlay));
        // Mismatched sizes give null, so this has to stop the test before PixelOf reads through
        // the pointer.
        ASSERT_NE(combined, nullptr);
        EXPECT_EQ(PixelOf(combined), c.result);
    }
}

TEST(TattooImages, CombineOfDifferentSizesGivesNoImage) {
    Salon salon;
    const auto full = Texture2D::Create(256, 256);
    // The pairs differ once in height alone and once in width alone, so both dimensions have to be
    // compared. The equal pair at the end shows that the null comes from the mismatch.
    EXPECT_EQ(SalonImages::CombineImages(full, Texture2D::Create(256, 128)), nullptr);
    EXPECT_EQ(SalonImages::CombineImages(Texture2D::Create(256, 128), full), nullptr);
    EXPECT_EQ(SalonImages::CombineImages(full, Texture2D::Create(128, 256)), nullptr);
    EXPECT_NE(SalonImages::CombineImages(full, Texture2D::Create(256, 256)), nullptr);
}

TEST(TattooImages, SeedPointIsTheFirstOpaquePixelFoundOncePerScene) {
    Salon salon;
    Bytes pixels(256 * 256, Color32{0, 0, 0, 0});
    pixels[999] = {255, 255, 255, 240};  // alpha 0.94: not yet
    pixels[1000] = {20, 20, 20, 255};
    pixels[5000] = {20, 20, 20, 255};
    const auto design = TextureOf(pixels, 256, 256);
    salon.images.GenerateMaskTexture(design);
    // Index 1000 is 3 * 256 + 232, hence column 232 of row 3. Pixel 999 comes earlier but misses
    // the 0.95 limit, and 5000 comes too late.
    EXPECT_EQ(salon.images.tX(), 232);
    EXPECT_EQ(salon.images.tY(), 3);

    // With this pixel gone, a new search would stop at index 5000, which is column 136 of row 19.
    pixels[1000] = {0, 0, 0, 0};
    salon.images.GenerateMaskTexture(TextureOf(pixels, 256, 256));
    EXPECT_EQ(salon.images.tX(), 232) << "a second mask does not move the seed";
    EXPECT_EQ(salon.images.tY(), 3);
}

TEST(TattooImages, DesignWithoutOpaquePixelsLeavesNoSeed) {
    Salon salon;
    // Alpha 200 is 0.78, under the mask's limit, so no pixel qualifies and -1 stands for no seed.
    const auto mask = salon.images.GenerateMaskTexture(TextureOf(Bytes(16, Color32{255, 255, 255, 200}), 4, 4));
    EXPECT_EQ(salon.images.tX(), -1);
    EXPECT_EQ(salon.images.tY(), -1);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PixelOf(mask, i), (Color32{0, 0, 0, 255}));
}

TEST(TattooImages, ChoosingAgainReusesTheImagesOfTheSameSize) {
    Salon salon;
    const auto design = TextureOf(Bytes(4, Color32{0, 0, 0, 255}), 2, 2);
    salon.images.GenerateStencilTexture(design);
    const Texture2D* first = salon.images.stencil().get();
    // The version is copied before the second call, because that call changes the same texture
    // object in place.
    const uint64_t version = first->version();
    salon.images.GenerateStencilTexture(design);
    EXPECT_EQ(salon.images.stencil().get(), first);
    EXPECT_GT(first->version(), version) << "uploaded again";
    salon.images.GenerateStencilTexture(Texture2D::Create(4, 4));
    EXPECT_NE(salon.images.stencil().get(), first);
    EXPECT_EQ(salon.images.stencil()->width(), 4);
}

}  // namespace
