// Preparing the surface: reading textures, brushes and masks into byte buffers, the brush
// selection, the choice of lock-area fill, the start-up checks and the upload.

#include <gtest/gtest.h>

#include "PaintRig.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshCollider.h"
#include "engine/gfx/MeshFilter.h"
#include "engine/gfx/Sprite.h"
#include "paint/Utils/PaintUtils.h"

namespace paint_test {
namespace {

using engine::Color32;
using engine::LogLevel;
using Tintoro::BrushProperties;

// Builds a texture from exact channel bytes, for tests where a partial alpha or an odd colour
// value matters. The callers pass w × h colours, row after row, and BrushBytes below relies on
// that order being kept in the bytes.
std::shared_ptr<engine::Texture2D> TextureOfPixels(int w, int h, const std::vector<Color32>& pixels) {
    auto tex = engine::Texture2D::Create(w, h);
    tex->SetPixels32(pixels);
    return tex;
}

// Any alpha becomes 255 with the colour kept; none at all gives (0, 0, 0, 0).
TEST(SurfaceReading, DrawingTextureHasBinarisedAlpha) {
    // The three pixels cover a partial, a zero and a full alpha. The second one also loses its
    // colour: (50, 60, 70, 0) is read as four zero bytes, so nothing of a hidden colour reaches
    // the surface.
    PaintRig rig;
    const auto texture = TextureOfPixels(3, 1, {{10, 20, 30, 128}, {50, 60, 70, 0}, {1, 2, 3, 255}});
    EXPECT_TRUE(rig.paint.SetDrawingTexture(texture));
    EXPECT_EQ(rig.paint.texWidth, 3);
    EXPECT_EQ(rig.paint.texHeight, 1);
    EXPECT_EQ(rig.paint.pixels, (Bytes{10, 20, 30, 255, 0, 0, 0, 0, 1, 2, 3, 255}));
    ASSERT_TRUE(rig.paint.tex);
    // The engine shows a texture of its own, not the one passed in, so uploads of painted pixels
    // go to a different object from the source design.
    EXPECT_NE(rig.paint.tex, texture);
    // The new texture already holds the binarised bytes, although the test has not called
    // UpdateTexture.
    EXPECT_EQ(Bytes(rig.paint.tex->GetRawTextureData().begin(), rig.paint.tex->GetRawTextureData().end()),
              rig.paint.pixels);
    EXPECT_EQ(rig.material->GetTexture("_MainTex"), rig.paint.tex);
}

// Exactly one of the two components shows the surface: the mesh renderer in plain mode, the
// RawImage in canvas mesh mode. The same call also fills the undo buffer when undo is enabled.
TEST(SurfaceReading, CanvasMeshModeShowsTheSurfaceThroughTheImage) {
    for (bool canvasMesh : {false, true}) {
        SCOPED_TRACE(canvasMesh);
        PaintRig rig;
        auto& image = *rig.canvas.GetComponent<engine::RawImage>();
        // Switched off beforehand, so that finding it enabled in canvas mesh mode proves the call
        // turned it on. In plain mode it has to stay off and without a texture.
        image.SetEnabled(false);
        rig.paint.createCanvasMesh = canvasMesh;
        rig.paint.undoEnabled = true;
        rig.Surface({"WR"});
        EXPECT_EQ(rig.renderer.enabled(), !canvasMesh);
        EXPECT_EQ(image.enabled(), canvasMesh);
        EXPECT_EQ(image.texture, canvasMesh ? rig.paint.tex : nullptr);
        // With undo enabled the first undo state is the untouched surface, in both modes.
        EXPECT_EQ(rig.paint.undoPixels, rig.paint.pixels);
    }
}

// The mask is 2 × 1 on a 4 × 3 surface, so the buffer holds 8 bytes and not the surface's 48.
// Alpha is binarised as for the drawing texture: even an alpha of 1 becomes 255.
TEST(SurfaceReading, DrawingMaskIsReadAtItsOwnSize) {
    PaintRig rig;
    rig.Surface({"WWWW", "WWWW", "WWWW"});
    rig.paint.SetDrawingMask(TextureOfPixels(2, 1, {{9, 9, 9, 1}, {9, 9, 9, 0}}));
    EXPECT_EQ(rig.paint.maskPixels, (Bytes{9, 9, 9, 255, 0, 0, 0, 0}));
}

// The mask image proper keeps its channels as they are: alpha 127 stays 127.
TEST(SurfaceReading, MaskImageIsReadRaw) {
    // The mask has the surface's size, 2 × 1, because a smaller one is refused, as the next test
    // shows. Selecting mask mode also turns the lock area on and binds the mask to the material.
    PaintRig rig;
    rig.Surface({"WW"});
    rig.paint.maskTex = TextureOfPixels(2, 1, {{10, 20, 30, 127}, {50, 60, 70, 0}});
    rig.paint.SetMaskTextureMode();
    EXPECT_TRUE(rig.paint.useMaskImage);
    EXPECT_TRUE(rig.paint.useLockArea);
    // Unlike SetDrawingMask, this path keeps the colour under a zero alpha: (50, 60, 70, 0)
    // arrives unchanged.
    EXPECT_EQ(rig.paint.maskPixels, (Bytes{10, 20, 30, 127, 50, 60, 70, 0}));
    EXPECT_EQ(rig.material->GetTexture("_MaskTex"), rig.paint.maskTex);
}

// A mask 2 pixels wide cannot cover a surface 3 pixels wide. The read is refused with one error,
// and the earlier mask bytes stay instead of being partly overwritten.
TEST(SurfaceReading, MaskImageSmallerThanTheSurfaceChangesNothing) {
    PaintRig rig;
    rig.Surface({"WWW"});
    // A marker buffer of four bytes: any read of the 2 × 1 mask would leave eight bytes or other
    // values here.
    rig.paint.maskPixels = {1, 2, 3, 4};
    rig.paint.maskTex = TextureOfPixels(2, 1, {{10, 20, 30, 127}, {50, 60, 70, 0}});
    rig.paint.ReadMaskImage();
    EXPECT_EQ(rig.paint.maskPixels, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(rig.world.LogCount(LogLevel::Error), 1);
}

// The buffer holds 3 × 2 × 4 = 24 bytes in the order of the texture. The first and last bytes pin
// both ends, and the last one, 24, is an alpha kept as it was, not binarised.
TEST(SurfaceReading, BrushBytes) {
    PaintRig rig;
    rig.paint.customBrush = TextureOfPixels(3, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12},
                                                   {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}});
    rig.paint.ReadCurrentCustomBrush();
    EXPECT_EQ(rig.paint.customBrushWidth, 3);
    EXPECT_EQ(rig.paint.customBrushHeight, 2);
    // Half the width is an integer division: 3 / 2 gives 1, the middle column of a brush three
    // pixels wide.
    EXPECT_EQ(rig.paint.customBrushWidthHalf, 1);
    ASSERT_EQ(rig.paint.customBrushBytes.size(), 24u);
    EXPECT_EQ(rig.paint.customBrushBytes[0], 1);
    EXPECT_EQ(rig.paint.customBrushBytes[23], 24);
}

// The brush colour becomes bytes rounded to the nearest, ties to even.
TEST(BrushSelection, ColourRoundsHalvesToEven) {
    struct Case {
        engine::Color colour;
        Color32 expected;
    };
    // Each channel here times 255 is exactly a half in single precision: odd halves go
    // up, even ones down (the engine's own texture writes would round them all up).
    for (float half : {0.5f, 1.5f, 2.5f, 3.5f, 126.5f, 127.5f, 254.5f}) ASSERT_EQ(half / 255.f * 255.f, half);
    // The expected bytes separate this rounding from the two likely alternatives. Truncating would
    // turn 127.5 into 127, and rounding halves up would turn 126.5 into 127 and 2.5 into 3, where
    // 126 and 2 are wanted.
    const std::vector<Case> cases = {
        {{1, 0.5f, 0, 1}, {255, 128, 0, 255}},  // 127.5 -> 128
        {{0.5f / 255.f, 1.5f / 255.f, 2.5f / 255.f, 3.5f / 255.f}, {0, 2, 2, 4}},
        {{126.5f / 255.f, 254.5f / 255.f, 0.3f, 0.7f}, {126, 254, 76, 178}},  // 0.3 and 0.7 give 76.5 and 178.5
        {{-0.5f, 1.5f, 0.2f, 0}, {0, 255, 51, 0}},  // limited to 0..1 first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.colour.r << " " << c.colour.g << " " << c.colour.b << " " << c.colour.a);
        PaintRig rig;
        // No brush texture is needed here, since the colour is converted even when the texture is
        // null.
        rig.paint.SetBitmapBrush(nullptr, BrushProperties::Default, true, false, c.colour, true, true);
        EXPECT_EQ(rig.paint.paintColor, c.expected);
    }
}

// One selection sets every brush flag. The sixth argument drives three of them together:
// useLockArea, useMaskLayerOnly and useThreshold are all on after the first call and all off after
// the second.
TEST(BrushSelection, FlagsAndBrush) {
    PaintRig rig;
    // Both values are set away from what the selection might leave behind: the line flag must be
    // reset by the call, while the draw mode must survive it.
    rig.paint.drawMode = Tintoro::DrawMode::FloodFill;
    rig.paint.isLinePaint = true;
    const auto brush = TextureFromArt({"#+", ".#"}, BrushAlphas());
    EXPECT_TRUE(rig.paint.SetBitmapBrush(brush, BrushProperties::Simple, false, false, {1, 1, 1, 1}, true, false));
    EXPECT_EQ(rig.paint.customBrush, brush);
    EXPECT_EQ(rig.paint.customBrushWidth, 2);
    EXPECT_EQ(rig.paint.brushMode, BrushProperties::Simple);
    EXPECT_FALSE(rig.paint.useAdditiveColors);
    EXPECT_FALSE(rig.paint.canDrawOnBlack);
    EXPECT_TRUE(rig.paint.useLockArea);
    EXPECT_TRUE(rig.paint.useMaskLayerOnly);
    EXPECT_TRUE(rig.paint.useThreshold);
    // This follows the last argument, false here, which makes a blend use the paint strength
    // instead of the brush pixel's alpha.
    EXPECT_FALSE(rig.paint.useCustomBrushAlpha);
    EXPECT_FALSE(rig.paint.isLinePaint);
    EXPECT_EQ(rig.paint.drawMode, Tintoro::DrawMode::FloodFill);

    // Without a brush texture the brush bytes and size stay.
    const Bytes bytes = rig.paint.customBrushBytes;
    // Every flag is passed with the opposite value to the first call, so that one left over from
    // it would show. The 2 × 2 brush has to remain usable with its bytes and size still agreeing.
    rig.paint.SetBitmapBrush(nullptr, BrushProperties::Clear, true, true, {0, 0, 0, 0}, false, true);
    EXPECT_EQ(rig.paint.customBrushBytes, bytes);
    EXPECT_EQ(rig.paint.customBrushWidth, 2);
    EXPECT_EQ(rig.paint.customBrushHeight, 2);
    EXPECT_FALSE(rig.paint.useLockArea);
    EXPECT_FALSE(rig.paint.useMaskLayerOnly);
    EXPECT_FALSE(rig.paint.useThreshold);
}

// The flags pick the fill and the buffer it compares; the surface and the mask here
// differ, so the flagged area shows which one was read.
TEST(LockAreaSelection, FlagsChooseTheFill) {
    struct Case {
        bool useThreshold, useMaskLayerOnly;
        const char* log;
        Art expected;
    };
    // The fill starts at column 0. On the surface "WWW#W" black stops it after three pixels, on
    // the mask "WW#WW" after two, so the area tells which buffer was compared. Each area occurs
    // twice, with and without the threshold, and only the log text separates those two fills.
    const std::vector<Case> cases = {
        {false, false, "LockAreaFill", {"111.."}},
        {false, true, "LockAreaFillMaskOnly", {"11..."}},
        {true, false, "LockMaskFillWithTreshold", {"111.."}},
        {true, true, "LockAreaFillWithThresholdMaskOnly", {"11..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        PaintRig rig;
        rig.Surface({"WWW#W"});
        rig.paint.SetDrawingMask(TextureFromArt({"WW#WW"}));
        rig.paint.useThreshold = c.useThreshold;
        rig.paint.useMaskLayerOnly = c.useMaskLayerOnly;
        rig.paint.CreateAreaLockMask(0, 0);
        EXPECT_EQ(rig.LockArt(), c.expected);
        ASSERT_FALSE(rig.world.log().empty());
        // Only the newest entry is compared, because it is the one written by the fill that just
        // ran.
        EXPECT_EQ(rig.world.log().back().text, c.log);
    }
}

// The fills compare by the engine's own threshold, paint colour and black protection.
TEST(LockAreaSelection, FillsFollowTheEngineSettings) {
    struct Case {
        const char* name;
        Art image;
        bool useThreshold;
        uint8_t threshold;
        Color32 paintColor;
        bool canDrawOnBlack;
        Art expected;
    };
    // The grey case sits right on the limit: a difference of 129 fails a threshold of 128 and
    // passes one of 129. In the green paint case the fill stops at the magenta pixel, so the red
    // and green ones behind it are not reached.
    const std::vector<Case> cases = {
        {"grey 129 from white stops a threshold of 128", {"WWhWW"}, true, 128, {255, 0, 0, 255}, true, {"11..."}},
        {"and joins one of 129", {"WWhWW"}, true, 129, {255, 0, 0, 255}, true, {"11111"}},
        {"magenta joins white under red paint", {"WWMRGW"}, false, 0, {255, 0, 0, 255}, true, {"1111.."}},
        {"but not under green paint", {"WWMRGW"}, false, 0, {0, 255, 0, 255}, true, {"11...."}},
        {"a black seed fills when black may be drawn on", {"##W"}, false, 0, {255, 0, 0, 255}, true, {"11."}},
        {"and keeps the old mask when not", {"##W"}, false, 0, {255, 0, 0, 255}, false, {"..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintRig rig;
        rig.Surface(c.image);
        // Surface and mask hold the same image, so these cases depend on the settings alone and
        // not on which buffer is read.
        rig.paint.SetDrawingMask(TextureFromArt(c.image));
        // Gives the refused black seed an old mask to keep: the "..." expected in the last case is
        // this zeroed buffer, left as it was.
        rig.paint.lockMaskPixels.assign(rig.paint.pixels.size(), 0);
        rig.paint.useThreshold = c.useThreshold;
        rig.paint.useMaskLayerOnly = true;
        rig.paint.paintThreshold = c.threshold;
        rig.paint.paintColor = c.paintColor;
        rig.paint.canDrawOnBlack = c.canDrawOnBlack;
        rig.paint.CreateAreaLockMask(0, 0);
        EXPECT_EQ(rig.LockArt(), c.expected);
    }
}

// A difference equal to the threshold still counts as a match, in either direction. The first
// checks run on the engine's initial threshold: 255 against 127 differs by 128 and passes, 255
// against 126 differs by 129 and fails.
TEST(LockAreaSelection, CompareThreshold) {
    PaintRig rig;
    Tintoro::Tintoro& e = rig.paint;
    EXPECT_TRUE(e.CompareThreshold(255, 127));
    EXPECT_FALSE(e.CompareThreshold(255, 126));
    EXPECT_TRUE(e.CompareThreshold(0, 128));
    EXPECT_TRUE(e.CompareThreshold(7, 7));
    // With a threshold of 0 only equal values match.
    e.paintThreshold = 0;
    EXPECT_FALSE(e.CompareThreshold(7, 8));
    EXPECT_TRUE(e.CompareThreshold(8, 8));
}

// The defaults describe a material with both properties, no mask and a texture that can supply the
// size. The cases fill the members by position, so a new member has to go where it does not shift
// the existing values.
struct InitCase {
    const char* name;
    std::vector<std::string> properties = {"_MainTex", "_MaskTex"};
    std::string materialName = "Canvas";
    bool useMaskImage = false;
    bool withMask = false;
    bool withTex = true;
    // The complete log of the call, in order, with levels; an extra message fails the case as much
    // as a missing one.
    std::vector<std::pair<LogLevel, std::string>> logs;
};

// The rig has neither a collider nor a mesh, so each case begins with the same error and warning.
// What follows shows how far the set-up got: a missing target property ends it before the size
// check, so the fatal error stands there without a complaint about dimensions.
TEST(InitializeEverything, Logs) {
    const std::string fatal = "Fatal error: Current shader doesn't have a property: '_MainTex'";
    const std::string noCollider = "MeshCollider is missing, won't be able to raycast to canvas object";
    const std::string noMesh = "Mesh or MeshFilter is missing, won't be able to see the canvas object";
    const std::string noMask = "maskImage is not assigned. Setting 'useMaskImage' to false";
    const std::string alphaMaterial1 =
        "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling 'useMaskImage'";
    const std::string alphaMaterial2 =
        "CanvasWithAlpha and CanvasDefault materials do not support using MaskImage (layer). Disabling "
        "'useMaskLayerOnly'";
    // The material name "CanvasWithAlphaSoft" in the fourth case shows that the refusal does not
    // need the exact name quoted in the warning.
    const std::vector<InitCase> cases = {
        {"no collider, no mesh", {"_MainTex", "_MaskTex"}, "Canvas", false, false, true,
         {{LogLevel::Error, noCollider}, {LogLevel::Warning, noMesh}}},
        {"no target property", {"_MaskTex"}, "Canvas", false, false, true,
         {{LogLevel::Error, noCollider}, {LogLevel::Warning, noMesh}, {LogLevel::Error, fatal}}},
        // Both refusals leave the size as it was: none yet.
        {"mask image wanted but missing", {"_MainTex", "_MaskTex"}, "Canvas", true, false, true,
         {{LogLevel::Error, noCollider},
          {LogLevel::Warning, noMesh},
          {LogLevel::Warning, noMask},
          {LogLevel::Error, "Invalid texture dimensions!"}}},
        {"alpha material refuses the mask", {"_MainTex", "_MaskTex"}, "CanvasWithAlphaSoft", true, true, true,
         {{LogLevel::Error, noCollider},
          {LogLevel::Warning, noMesh},
          {LogLevel::Warning, alphaMaterial1},
          {LogLevel::Warning, alphaMaterial2},
          {LogLevel::Error, "Invalid texture dimensions!"}}},
        {"no size at all", {"_MainTex", "_MaskTex"}, "Canvas", false, false, false,
         {{LogLevel::Error, noCollider}, {LogLevel::Warning, noMesh}, {LogLevel::Error, "Invalid texture dimensions!"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintRig rig(c.materialName, c.properties);
        rig.paint.useMaskImage = c.useMaskImage;
        // On in every case, yet only the alpha material logs that it disables this flag.
        rig.paint.useMaskLayerOnly = true;
        if (c.withMask) rig.paint.maskTex = TextureFromArt({"WW"});
        if (c.withTex) rig.paint.tex = TextureFromArt({"RR"});
        // Drops whatever the set-up logged, so that the comparison covers InitializeEverything
        // alone.
        rig.world.ClearLog();
        rig.paint.InitializeEverything();
        std::vector<std::pair<LogLevel, std::string>> logs;
        for (const auto& line : rig.world.log()) logs.emplace_back(line.level, line.text);
        EXPECT_EQ(logs, c.logs);
    }
}

// The target property is checked before anything is replaced: the texture is still the same
// object, the pixels are untouched and no lock buffer is created.
TEST(InitializeEverything, MissingPropertyLeavesTheSurfaceAlone) {
    PaintRig rig("Canvas", {"_MaskTex"});
    const auto tex = TextureFromArt({"RR"});
    rig.paint.tex = tex;
    // Four bytes do not match the 2 × 1 texture, so any rebuilding of the surface would change
    // this buffer.
    rig.paint.pixels = {7, 7, 7, 7};
    rig.paint.InitializeEverything();
    EXPECT_EQ(rig.paint.tex, tex);
    EXPECT_EQ(rig.paint.pixels, (Bytes{7, 7, 7, 7}));
    EXPECT_TRUE(rig.paint.lockMaskPixels.empty());
}

// The refused mask leaves the size as it was, not that of `tex` or of the mask.
TEST(InitializeEverything, AlphaMaterialDropsTheMask) {
    PaintRig rig("CanvasDefault", {"_MainTex", "_MaskTex"});
    rig.paint.useMaskImage = true;
    rig.paint.useMaskLayerOnly = true;
    rig.paint.maskTex = TextureFromArt({"WW"});
    // The three widths differ on purpose: 2 for the mask, 4 for this texture and 3 for the size
    // already set. The width found afterwards therefore names its source.
    rig.paint.tex = TextureFromArt({"RRRR"});
    rig.paint.texWidth = 3;
    rig.paint.texHeight = 1;
    rig.paint.InitializeEverything();
    EXPECT_FALSE(rig.paint.useMaskImage);
    EXPECT_FALSE(rig.paint.useMaskLayerOnly);
    EXPECT_FALSE(rig.paint.maskTex);
    EXPECT_EQ(rig.paint.texWidth, 3);
    // The surface is built at the kept size and filled with white, the clear colour, and not with
    // the red of the texture that was assigned.
    EXPECT_EQ(rig.SurfaceArt(), Art{"WWW"});
}

// With a mask image the surface takes its size; a new texture is cleared to the clear
// colour; the lock buffer starts all outside; brush and mask are read.
TEST(InitializeEverything, PreparesTheSurface) {
    // No texture is assigned, so the engine has to create one, and the only size available is the
    // mask's 3 × 2.
    PaintRig rig;
    rig.paint.useMaskImage = true;
    rig.paint.useLockArea = true;
    rig.paint.maskTex = TextureFromArt({"W.W", "W.W"});
    rig.paint.customBrush = TextureFromArt({"#"}, BrushAlphas());
    rig.paint.filterMode = engine::FilterMode::Point;
    rig.paint.InitializeEverything();
    EXPECT_EQ(rig.paint.texWidth, 3);
    EXPECT_EQ(rig.paint.texHeight, 2);
    ASSERT_TRUE(rig.paint.tex);
    EXPECT_EQ(rig.paint.tex->width(), 3);
    EXPECT_EQ(rig.paint.tex->filterMode, engine::FilterMode::Point);
    EXPECT_EQ(rig.material->GetTexture("_MainTex"), rig.paint.tex);
    EXPECT_EQ(rig.material->GetTexture("_MaskTex"), rig.paint.maskTex);
    EXPECT_EQ(rig.SurfaceArt(), (Art{"WWW", "WWW"}));
    // Four bytes per pixel, as in the surface: 3 × 2 × 4 = 24. Keeping both buffers the same size
    // lets a stamp use one index for the pixel and its lock flag.
    EXPECT_EQ(rig.paint.lockMaskPixels, Bytes(24, 0));
    EXPECT_EQ(ToArt(rig.paint.maskPixels, 3, 2), (Art{"W.W", "W.W"}));
    EXPECT_EQ(rig.paint.customBrushWidth, 1);
    // The material showed no texture before the call, so there is no image to restore and clearing
    // uses the clear colour.
    EXPECT_FALSE(rig.paint.usingClearingImage);
}

// A material that already shows a texture makes that image the one clearing restores.
TEST(InitializeEverything, ExistingTextureBecomesTheClearingImage) {
    PaintRig rig;
    const auto shown = TextureFromArt({"RG", "BW"});
    rig.material->SetTexture("_MainTex", shown);
    // Its 1 × 1 size only gets the set-up past the size check; the surface ends up 2 × 2, the size
    // of the texture the material shows.
    rig.paint.tex = TextureFromArt({"W"});  // some size is needed before the material's counts
    rig.paint.InitializeEverything();
    EXPECT_TRUE(rig.paint.usingClearingImage);
    // The engine paints on a copy, so the image shown before is not the object that receives the
    // uploads.
    EXPECT_NE(rig.paint.tex, shown);
    EXPECT_EQ(rig.material->GetTexture("_MainTex"), rig.paint.tex);
    EXPECT_EQ(rig.SurfaceArt(), (Art{"RG", "BW"}));

    // Wipes the surface so that the restored image can come only from the stored clearing image.
    // ClearImage also uploads it at once: the texture bytes agree without a frame or a call to
    // UpdateTexture in between.
    rig.paint.pixels.assign(rig.paint.pixels.size(), 0);
    rig.paint.ClearImage();
    EXPECT_EQ(rig.SurfaceArt(), (Art{"RG", "BW"}));
    EXPECT_EQ(ToArt(Bytes(rig.paint.tex->GetRawTextureData().begin(), rig.paint.tex->GetRawTextureData().end()), 2, 2),
              (Art{"RG", "BW"}));
}

// With the canvas mesh on, the set-up supplies the collider and mesh whose absence the log cases
// above report, so it runs without an error or a warning. The collider needs its mesh, or the
// paint ray would have nothing to hit.
TEST(InitializeEverything, CanvasMeshModeBuildsTheHitTarget) {
    PaintRig rig;
    rig.paint.createCanvasMesh = true;
    rig.paint.tex = TextureFromArt({"WW"});
    rig.paint.InitializeEverything();
    EXPECT_EQ(rig.world.LogCount(LogLevel::Error), 0);
    EXPECT_EQ(rig.world.LogCount(LogLevel::Warning), 0);
    auto* collider = rig.canvas.GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->sharedMesh);
}

// The quad lies over the rectangle in the object's own frame, whatever its position,
// rotation and scale.
TEST(CanvasQuad, CornersUvAndTriangles) {
    // A 200 × 100 rectangle has corners at ±100 and ±50 in its own frame. Position, 30° rotation
    // and scale 2 must not appear in the vertices, because the transform applies them again: a
    // scale baked in here would make the quad four times its size instead of twice.
    PaintRig rig;
    auto& rect = *rig.canvas.transformAs<engine::RectTransform>();
    rect.SetSizeDelta({200, 100});
    rect.localPosition = {3, 4, 0};
    rect.SetLocalEulerAngles({0, 0, 30});
    rect.localScale = {2, 2, 1};
    rig.paint.CreateCanvasQuad();
    auto* filter = rig.canvas.GetComponent<engine::MeshFilter>();
    ASSERT_TRUE(filter && filter->mesh);
    const engine::Mesh& mesh = *filter->mesh;
    // The corners run lower left, upper left, upper right, lower right. The uv list has the same
    // order, so (0, 0) lies at the lower left, where the surface's first row begins; swapping
    // either list alone would make paint land away from the pointer.
    const std::vector<engine::Vector3> corners = {{-100, -50, 0}, {-100, 50, 0}, {100, 50, 0}, {100, -50, 0}};
    ASSERT_EQ(mesh.vertices.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(mesh.vertices[i].x, corners[i].x, 1e-3);
        EXPECT_NEAR(mesh.vertices[i].y, corners[i].y, 1e-3);
        EXPECT_NEAR(mesh.vertices[i].z, corners[i].z, 1e-3);
    }
    EXPECT_EQ(mesh.uv, (std::vector<engine::Vector2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    // Two triangles share the diagonal from corner 0 to corner 2 and run in the same direction, so
    // that both halves face the same way.
    EXPECT_EQ(mesh.triangles, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // Building the quad must leave the object where it was.
    EXPECT_EQ(rect.localPosition, (engine::Vector3{3, 4, 0}));
    auto* collider = rig.canvas.GetComponent<engine::MeshCollider>();
    ASSERT_TRUE(collider);
    // The ray target and the visible mesh are one object, so they cannot drift apart.
    EXPECT_EQ(collider->sharedMesh, filter->mesh);
}

// Writes into `pixels` stay invisible until someone asks for an upload.
TEST(Upload, OnlyWhenAsked) {
    // The version number of the texture rises with an upload, which makes a skipped upload visible
    // as an unchanged number.
    PaintRig rig;
    rig.Surface({"WW"});
    const uint64_t version = rig.paint.tex->version();
    rig.paint.pixels[0] = 0;
    rig.paint.UpdateTexture();
    EXPECT_EQ(rig.paint.tex->version(), version);
    EXPECT_EQ(rig.paint.tex->GetRawTextureData()[0], 255);
    // No stamp has recorded any rows here, so this request copies the whole surface, including the
    // byte written directly. The flag is lowered afterwards, so one request gives one upload.
    rig.paint.textureNeedsUpdate = true;
    rig.paint.UpdateTexture();
    EXPECT_FALSE(rig.paint.textureNeedsUpdate);
    EXPECT_GT(rig.paint.tex->version(), version);
    EXPECT_EQ(rig.paint.tex->GetRawTextureData()[0], 0);
}

TEST(PaintUtils, SpriteBecomesItsOwnTexture) {
    const auto atlas = TextureFromArt({"WWWW", "WRGW", "WBMW"});
    // The rectangle starts at column 1 of the bottom row, and its width of 2.7 is cut to 2.
    // Rounding up to 3 would add the white column at the right of the atlas.
    const auto sprite = engine::Sprite::Create(atlas, engine::Rect(1, 0, 2.7f, 2));
    const auto texture = Tintoro::PaintUtils::ConvertSpriteToTexture(*sprite);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    // Art is written top row first while the rectangle counts from the bottom: its two rows are
    // the lower two of the atlas, "WRGW" above "WBMW", and columns 1 and 2 of them give "RG" and
    // "BM".
    EXPECT_EQ(ToArt(Bytes(texture->GetRawTextureData().begin(), texture->GetRawTextureData().end()), 2, 2),
              (Art{"RG", "BM"}));
}

TEST(PaintUtils, SpriteIsCopiedIntoATextureOfItsSizeAndOnlyThat) {
    const auto atlas = TextureFromArt({"WWWW", "WRGW", "WBMW"});
    const auto sprite = engine::Sprite::Create(atlas, engine::Rect(1, 0, 2, 2));
    // A texture of exactly the sprite's size is filled and returned as the same object, which
    // saves an allocation. The risen version shows that its new content was uploaded too.
    const auto reused = engine::Texture2D::Create(2, 2);
    const uint64_t version = reused->version();
    EXPECT_EQ(Tintoro::PaintUtils::ConvertSpriteToTexture(*sprite, reused), reused);
    EXPECT_GT(reused->version(), version);
    EXPECT_EQ(ToArt(Bytes(reused->GetRawTextureData().begin(), reused->GetRawTextureData().end()), 2, 2),
              (Art{"RG", "BM"}));
    // Past the atlas's right edge the last column repeats, row by row as pixel by pixel.
    const auto wider = Tintoro::PaintUtils::ConvertSpriteToTexture(*engine::Sprite::Create(atlas, engine::Rect(2, 0, 3, 2)), reused);
    // The sprite is 3 × 2 and the offered texture 2 × 2, so a new one is returned. A caller must
    // therefore use the returned texture and not assume that the one it passed was filled.
    EXPECT_NE(wider, reused);
    // Columns 2, 3 and 4 are asked for, but the atlas ends at column 3. Column 4 reads column 3
    // again, which turns "GW" into "GWW" and "MW" into "MWW".
    EXPECT_EQ(ToArt(Bytes(wider->GetRawTextureData().begin(), wider->GetRawTextureData().end()), 3, 2),
              (Art{"GWW", "MWW"}));
}

}  // namespace
}  // namespace paint_test
