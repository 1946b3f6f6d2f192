// Painting as the player does it: the paint ray, the immediate draw of the tattoo
// machine and the per-frame painting loop, driven through pointer events.

#include <gtest/gtest.h>

#include "PaintRig.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshCollider.h"
#include "engine/input/Input.h"

namespace paint_test {
namespace {

using Tintoro::BrushProperties;

constexpr int kSide = 16;

// A 16 × 16 surface on a 2 × 2 world-unit canvas quad at the origin, seen by the main
// camera: the quad covers screen pixels 260..460 × 540..740, 12.5 screen pixels per
// surface pixel.
struct PaintScene : PaintRig {
    PaintScene() {
        auto& camera = engine::SceneObject::Create("Main Camera");
        camera.transform().localPosition = {0, 0, -10};
        camera.AddComponent<engine::Camera>();
        canvas.transformAs<engine::RectTransform>()->SetSizeDelta({2, 2});
        paint.createCanvasMesh = true;
        paint.tex = engine::Texture2D::Create(kSide, kSide);
        paint.InitializeEverything();
        Surface(Art(kSide, std::string(kSide, 'W')));
        paint.drawEnabled = true;
    }
    // The screen point over surface position (x, y), in surface pixels.
    static engine::Vector2 Screen(float x, float y) { return {260 + 12.5f * x, 540 + 12.5f * y}; }
    // A scene point over surface position (x, y).
    engine::Transform& Point(float x, float y) {
        auto& obj = engine::SceneObject::Create("RaySource");
        obj.transform().localPosition = {-1 + 2 * x / kSide, -1 + 2 * y / kSide, 0};
        return obj.transform();
    }
    bool Red(int x, int y) const { return Pixel(x, y) == engine::Color32(255, 0, 0, 255); }
};

TEST(PaintLoop, StrokePaintsWhereThePointerGoes) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.world.Press(PaintScene::Screen(2.5f, 6.5f));
    s.world.DragTo(PaintScene::Screen(12.5f, 6.5f), 0.3f);
    s.world.Release();
    for (int x = 2; x <= 12; ++x) EXPECT_TRUE(s.Red(x, 6)) << x;
    EXPECT_FALSE(s.Red(13, 6));
    EXPECT_FALSE(s.Red(7, 7));
    // Uploaded by the loop.
    EXPECT_EQ(s.paint.tex->GetRawTextureData()[(6 * kSide + 7) * 4 + 1], 0);
}

// Leaving the surface ends the stroke's line: coming back elsewhere starts afresh, with no
// line joining the exit and the re-entry.
TEST(PaintLoop, StrokeThatLeavesAndComesBack) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.brushSize = 2;
    s.world.Press(PaintScene::Screen(3.5f, 4.5f));
    s.world.DragTo(PaintScene::Screen(-4, 4.5f), 0.2f);
    s.world.DragTo(PaintScene::Screen(-4, 12.5f), 0.2f);
    s.world.DragTo(PaintScene::Screen(3.5f, 12.5f), 0.2f);
    s.world.Release();
    // The re-entry point itself is not stamped: it counts as the stroke's previous point,
    // and a copying brush does not repeat a stamp in place.
    EXPECT_EQ(s.SurfaceArt()[kSide - 1 - 12], "WRRRWWWWWWWWWWWW");
    EXPECT_EQ(s.SurfaceArt()[kSide - 1 - 4], "RRRRWWWWWWWWWWWW");
    for (int y = 5; y <= 11; ++y) EXPECT_FALSE(s.Red(0, y)) << y;
    EXPECT_FALSE(s.paint.wentOutside);
}

// A new press never joins the end of the previous stroke.
TEST(PaintLoop, SeparateStrokesAreNotJoined) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.brushSize = 2;
    s.world.Tap(PaintScene::Screen(2.5f, 2.5f));
    s.world.Tap(PaintScene::Screen(12.5f, 12.5f));
    EXPECT_TRUE(s.Red(2, 2));
    EXPECT_TRUE(s.Red(12, 12));
    EXPECT_FALSE(s.Red(7, 7));
}

// Fast moves are joined by brush lines within a stroke: with size 4, every third point of
// the jump is stamped between its two ends.
TEST(PaintLoop, FarApartStampsAreJoined) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.brushSize = 4;
    s.world.Press(PaintScene::Screen(1.5f, 9.5f));
    s.world.DragTo(PaintScene::Screen(13.5f, 9.5f), 1.f / 60);  // one frame
    s.world.Release();
    std::string row;
    for (int x = 0; x < kSide; ++x) row += s.Red(x, 9) ? 'R' : 'W';
    EXPECT_EQ(row, "WRWRWWRWWRWWRRWW");
}

// Held still, the blended ink builds up every frame; the copying eraser stamps once.
TEST(PaintLoop, HeldStillInkBuildsUpEraserDoesNot) {
    {
        PaintScene s;
        s.Surface(Art(kSide, std::string(kSide, 'B')));
        s.InkBrush({"+"});
        s.world.Press(PaintScene::Screen(5.5f, 5.5f));
        EXPECT_EQ(s.Pixel(5, 5).r, 128);
        s.world.Frames(2);
        EXPECT_EQ(s.Pixel(5, 5).r, 223);
    }
    {
        PaintScene s;
        s.paint.clearColor = {0, 0, 0, 0};
        s.paint.SetBitmapBrush(TextureFromArt({"#"}, BrushAlphas()), BrushProperties::Clear, false, true,
                               engine::Color(0, 0, 0, 0), false, true);
        s.paint.lockMaskPixels.assign(s.paint.pixels.size(), 0);
        s.world.Press(PaintScene::Screen(5.5f, 5.5f));
        EXPECT_EQ(s.Pixel(5, 5), engine::Color32(0, 0, 0, 0));
        s.paint.pixels[(5 * kSide + 5) * 4 + 3] = 255;  // something else writes the pixel
        s.world.Frames(2);
        EXPECT_EQ(s.Pixel(5, 5), engine::Color32(0, 0, 0, 255));
    }
}

// Each stroke with the lock area on selects the area under its first point; the stroke
// then paints only there, and multi-touch input is switched off.
TEST(PaintLoop, PressSelectsTheLockArea) {
    PaintScene s;
    Art mask(kSide, std::string(8, 'W') + "#" + std::string(7, 'W'));
    s.paint.SetDrawingMask(TextureFromArt(mask));
    s.paint.SetBitmapBrush(TextureFromArt({"#"}, BrushAlphas()), BrushProperties::Default, true, false,
                           engine::Color(1, 0, 0, 1), true, true);
    engine::Input::multiTouchEnabled = true;
    s.world.Press(PaintScene::Screen(3.5f, 8.5f));
    s.world.DragTo(PaintScene::Screen(13.5f, 8.5f), 0.3f);
    s.world.Release();
    EXPECT_FALSE(engine::Input::multiTouchEnabled);
    engine::Input::multiTouchEnabled = true;
    EXPECT_TRUE(s.world.LogContains("LockAreaFillWithThresholdMaskOnly"));
    for (int x = 3; x <= 7; ++x) EXPECT_TRUE(s.Red(x, 8)) << x;
    for (int x = 8; x <= 13; ++x) EXPECT_FALSE(s.Red(x, 8)) << x;

    // The next stroke starts on the right and paints only there.
    s.world.Press(PaintScene::Screen(12.5f, 3.5f));
    s.world.DragTo(PaintScene::Screen(2.5f, 3.5f), 0.3f);
    s.world.Release();
    for (int x = 9; x <= 12; ++x) EXPECT_TRUE(s.Red(x, 3)) << x;
    for (int x = 2; x <= 8; ++x) EXPECT_FALSE(s.Red(x, 3)) << x;
}

TEST(PaintLoop, NothingWhileDrawingIsOff) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.drawEnabled = false;
    const uint64_t version = s.paint.tex->version();
    s.paint.pixels[0] = 0;
    s.paint.textureNeedsUpdate = true;
    s.world.Press(PaintScene::Screen(5.5f, 5.5f));
    s.world.DragTo(PaintScene::Screen(9.5f, 5.5f), 0.1f);
    s.world.Release();
    EXPECT_FALSE(s.Red(5, 5));
    EXPECT_EQ(s.paint.tex->version(), version);
}

// The machine paints at its ray source, wherever the finger is.
TEST(PaintLoop, AlternativeRayPaintsAtTheRaySource) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.useAlternativeRay = true;
    s.paint.raySource = &s.Point(10.5f, 3.5f);
    s.world.Press(PaintScene::Screen(2.5f, 2.5f));
    s.world.Release();
    EXPECT_TRUE(s.Red(10, 3));
    EXPECT_FALSE(s.Red(2, 2));
}

// The stamp is in the surface at once and on the texture by the end of the same frame,
// in the one upload of the frame, which copies the stamped rows only.
TEST(ImmediateDraw, StampsAndUploadsTheStampedRowsByTheEndOfTheFrame) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.drawEnabled = false;
    s.world.Frames(1);
    s.paint.pixels[(1 * kSide + 1) * 4 + 1] = 7;  // changed without a stamp: not uploaded
    s.paint.ImmediateDraw(s.Point(6.5f, 9.5f));
    EXPECT_TRUE(s.Red(6, 9));
    const uint64_t version = s.paint.tex->version();
    s.world.Frames(1);
    EXPECT_GT(s.paint.tex->version(), version);
    EXPECT_EQ(s.paint.tex->GetRawTextureData()[(9 * kSide + 6) * 4 + 1], 0);
    EXPECT_NE(s.paint.tex->GetRawTextureData()[(1 * kSide + 1) * 4 + 1], 7) << "rows far from the stamp are not copied";
    EXPECT_FALSE(s.paint.textureNeedsUpdate);
    s.world.Frames(1);
    EXPECT_EQ(s.paint.tex->version(), version + 1) << "nothing stamped, nothing uploaded";
}

// The stamp paints by the engine's own brush settings: each case changes one of them
// from the marker brush's and stamps one pixel of a white surface with one black pixel.
TEST(ImmediateDraw, StampFollowsTheEngineSettings) {
    struct Case {
        const char* name;
        void (*set)(Tintoro::Tintoro&);
        int x, y;
        engine::Color32 expected;
    };
    const std::vector<Case> cases = {
        {"copying paint colour", [](Tintoro::Tintoro&) {}, 6, 9, {255, 0, 0, 255}},
        {"eraser writes the clear colour",
         [](Tintoro::Tintoro& p) { p.brushMode = BrushProperties::Clear, p.clearColor = {0, 0, 255, 255}; }, 6, 9,
         {0, 0, 255, 255}},
        {"blend by strength, not the brush alpha",
         [](Tintoro::Tintoro& p) { p.useAdditiveColors = true, p.useCustomBrushAlpha = false; }, 6, 9,
         {255, 127, 127, 255}},
        {"black is protected", [](Tintoro::Tintoro& p) { p.canDrawOnBlack = false; }, 2, 2, {0, 0, 0, 255}},
        {"black may be drawn on", [](Tintoro::Tintoro&) {}, 2, 2, {255, 0, 0, 255}},
        {"the lock area keeps unflagged pixels", [](Tintoro::Tintoro& p) { p.useLockArea = true; }, 6, 9,
         {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintScene s;
        Art surface(kSide, std::string(kSide, 'W'));
        surface[kSide - 1 - 2][2] = '#';
        s.Surface(surface);
        s.MarkerBrush({"#"});
        c.set(s.paint);
        s.paint.drawEnabled = false;
        s.paint.ImmediateDraw(s.Point(c.x + 0.5f, c.y + 0.5f));
        EXPECT_EQ(s.Pixel(c.x, c.y), c.expected);
    }
}

// The frame's upload after stamps copies the rows the brush changed; one asked for
// without any stamp copies the whole surface.
TEST(ImmediateDraw, UploadsTheStampedRows) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.drawEnabled = false;
    auto shown = [&s](int x, int y) { return s.paint.tex->GetRawTextureData()[(y * kSide + x) * 4 + 1]; };
    s.paint.pixels[(2 * kSide + 3) * 4 + 1] = 0;  // written straight into row 2
    s.paint.ImmediateDraw(s.Point(6.5f, 9.5f));
    s.world.Frames(1);
    EXPECT_EQ(shown(6, 9), 0) << "the stamped row";
    EXPECT_EQ(shown(3, 2), 255) << "a row no stamp touched";
    s.paint.textureNeedsUpdate = true;
    s.paint.UpdateTexture();
    EXPECT_EQ(shown(3, 2), 0);
}

TEST(ImmediateDraw, MissesAndOtherColliders) {
    PaintScene s;
    s.MarkerBrush({"#"});
    const uint64_t version = s.paint.tex->version();
    s.paint.ImmediateDraw(s.Point(-5, 8));
    EXPECT_EQ(s.paint.tex->version(), version);

    // A collider in front of the canvas takes the ray.
    auto& blocker = engine::SceneObject::Create("Blocker");
    blocker.transform().localPosition = {0, 0, -1};
    auto mesh = engine::Mesh::Create();
    mesh->vertices = {{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}};
    mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    blocker.AddComponent<engine::MeshCollider>().sharedMesh = mesh;
    s.paint.ImmediateDraw(s.Point(8, 8));
    EXPECT_TRUE(s.world.LogContains("HIT SOME OTHER COLLIDER"));
    EXPECT_FALSE(s.Red(8, 8));
    EXPECT_EQ(s.paint.tex->version(), version);
}

TEST(ImmediateDraw, UnknownDrawModeStillUploads) {
    PaintScene s;
    s.MarkerBrush({"#"});
    s.paint.drawMode = static_cast<Tintoro::DrawMode>(7);
    const uint64_t version = s.paint.tex->version();
    s.paint.ImmediateDraw(s.Point(4.5f, 4.5f));
    EXPECT_TRUE(s.world.LogContains("Ruvo: Unknown drawing mode:7"));
    EXPECT_FALSE(s.Red(4, 4));
    s.world.Frames(1);
    EXPECT_GT(s.paint.tex->version(), version);
}

}  // namespace
}  // namespace paint_test
