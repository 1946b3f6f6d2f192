/*
 * Builds small scenes in code, runs them through the engine on a 120 × 200 headless screen and
 * compares single pixels with exact colours. A test sets up a camera and objects, calls
 * world.Frame() to produce a frame, then reads it back through At() or a saved PNG. A change to a
 * scene or texture is therefore judged only after the next Frame(), and what is destroyed between
 * Frame() and At() matters too. The closing test needs no scene and drives the backend's event
 * queue directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image.h>

#include "GfxTestFixtures.h"
#include "engine/gfx/Drawable.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/Screen.h"

namespace {

using namespace gfxtest;

// A group that halves the alpha of everything below it.
class HalfAlpha : public Behaviour, public IAlphaGroup {
public:
    float GroupAlpha() const override { return 0.5f; }
};

// A 120 × 200 screen at 10 pixels per world unit (orthographic size 10): wider than 9:16,
// so its height is the camera's frame.
class HeadlessFrame : public ::testing::Test {
protected:
    HeadlessFrame() : world(120, 200) {}
    // Call this before Frame() in a test that expects a picture. World (0, 0) lands on pixel (60,
    // 100), so a point (x, y) shows at (60 + 10x, 100 + 10y); the probe coordinates below all rest
    // on this.
    Camera& Cam() {
        Camera& cam = AddMainCamera();
        cam.orthographicSize = 10;
        cam.backgroundColor = Color32(51, 102, 153, 255);
        return cam;
    }
    // Counts y upwards from the bottom row, unlike the rows of a PNG file.
    Color32 At(int x, int y) { return world.backend.PixelAt(x, y); }

    RenderWorld world;
    // Must equal the colour Cam() gives the camera, since the pixels are compared exactly.
    const Color32 kBackground{51, 102, 153, 255};
    const Color32 kRed{255, 0, 0, 255};
};

TEST_F(HeadlessFrame, ScreenshotShowsTheSceneWherePlaced) {
    Cam();
    // 4 × 2 units centred at (1, 2): pixels x 50..90, y 110..130 from the bottom-left.
    AddSquare("Red", {1, 2, 0}, {4, 2, 1}, Color(1, 0, 0, 1));
    world.Frame();

    // The process id keeps test runs going on at the same time from overwriting each other's file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("gfx-shot-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(world.backend.SaveScreenshot(path));
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes the pixel data RGBA whatever the file holds, which the index
    // arithmetic below relies on.
    stbi_uc* png = stbi_load(path.c_str(), &w, &h, &n, 4);
    // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
    // the file behind.
    std::remove(path.c_str());
    ASSERT_NE(png, nullptr);
    ASSERT_EQ(w, 120);
    ASSERT_EQ(h, 200);
    // The file's first row is the top of the screen.
    auto pixel = [&](int x, int yFromBottom) {
        // Turns a height from the bottom into a file row: y 120 is row 200 - 1 - 120 = 79, so x 70
        // starts at byte (79 * 120 + 70) * 4 = 38200.
        const stbi_uc* p = png + ((h - 1 - yFromBottom) * w + x) * 4;
        return Color32(p[0], p[1], p[2], p[3]);
    };
    struct Probe {
        int x, y;
        bool red;
    };
    const Probe probes[] = {
        {70, 120, true}, {51, 111, true}, {88, 128, true}, {51, 128, true},  // inside, near each corner
        {48, 120, false}, {92, 120, false}, {70, 108, false}, {70, 132, false},  // just outside each edge
        {15, 5, false},   {105, 195, false},
    };
    // The square sits above the middle, so a picture written upside down would fail here although
    // the frame itself passes.
    for (const Probe& p : probes) {
        EXPECT_EQ(pixel(p.x, p.y), p.red ? kRed : kBackground) << "file pixel " << p.x << ", " << p.y;
        EXPECT_EQ(At(p.x, p.y), p.red ? kRed : kBackground) << "frame pixel " << p.x << ", " << p.y;
    }
    stbi_image_free(png);
}

TEST_F(HeadlessFrame, WithoutACameraTheFrameIsOnlyCleared) {
    // At 50 units the square would cover the whole screen if a camera drew it, so the black pixel
    // below proves that nothing was drawn.
    AddSquare("Red", {0, 0, 0}, {50, 50, 1}, Color(1, 0, 0, 1));
    world.Frame();
    EXPECT_EQ(At(60, 100), Color32(0, 0, 0, 255));
    EXPECT_EQ(world.backend.framesPresented(), 1);
}

TEST_F(HeadlessFrame, LaterObjectsDrawOverEarlierAndGroupsFadeTheirSubtree) {
    Camera& cam = Cam();
    // Black makes the fade easy to work out: white at half alpha gives 255 * 0.5, about 128, with
    // 2 allowed for rounding.
    cam.backgroundColor = Color::black();
    AddSquare("Red", {0, 0, 0}, {4, 4, 1}, Color(1, 0, 0, 1));
    AddSquare("Green", {0, 0, 0}, {2, 2, 1}, Color(0, 1, 0, 1));  // a sibling after: on top
    auto& group = SceneObject::Create("Faded");
    group.AddComponent<HalfAlpha>();
    // This level has no alpha group of its own, so the fade has to reach a grandchild, not just a
    // direct child.
    auto& inner = SceneObject::Create("Inner", &group.transform());
    AddSquare("White", {-3, 5, 0}, {2, 2, 1}, Color(1, 1, 1, 1), &inner.transform());
    world.Frame();

    EXPECT_EQ(At(60, 100), Color32(0, 255, 0, 255)) << "green over red in the middle";
    // Red covers x 40..80 and y 80..120, green only 50..70 and 90..110, so (42, 82) lies on red
    // alone.
    EXPECT_EQ(At(42, 82), Color32(255, 0, 0, 255)) << "red around it";
    const Color32 faded = At(30, 150);  // white at half alpha over black
    EXPECT_NEAR(faded.r, 128, 2);
    EXPECT_NEAR(faded.g, 128, 2);

    group.GetComponent<HalfAlpha>()->SetEnabled(false);
    world.Frame();
    EXPECT_EQ(At(30, 150), Color32(255, 255, 255, 255)) << "a disabled group fades nothing";
}

TEST_F(HeadlessFrame, ATextureIsUploadedAgainOnlyAfterApply) {
    Cam();
    auto& sr = AddSquare("Pic", {0, 0, 0}, {4, 4, 1}, Color::white());
    auto tex = Solid(1, 1, Color(0, 0, 1, 1));
    // One texel at 1 pixel per unit is a sprite 1 unit wide; the object's scale of 4 makes it 40
    // pixels, x 40..80 and y 80..120, around the probe.
    sr.sprite = Sprite::Create(tex, Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.f);
    world.Frame();
    EXPECT_EQ(At(60, 100), Color32(0, 0, 255, 255));

    tex->SetPixel(0, 0, Color(1, 1, 0, 1));
    world.Frame();
    EXPECT_EQ(At(60, 100), Color32(0, 0, 255, 255)) << "written but not applied";
    tex->Apply();
    world.Frame();
    EXPECT_EQ(At(60, 100), Color32(255, 255, 0, 255));

    // Four bytes are one RGBA texel. No Apply() follows, unlike after SetPixel().
    tex->LoadRawTextureData(std::vector<uint8_t>{0, 255, 0, 255});
    world.Frame();
    EXPECT_EQ(At(60, 100), Color32(0, 255, 0, 255)) << "a raw upload shows at once";
}

// A mesh renderer draws its triangles with the material's texture: a 2 × 2 checker on a
// quad 8 units wide shows one colour per quarter.
TEST_F(HeadlessFrame, MeshRendererDrawsTheMaterialTexture) {
    Cam();
    auto tex = Texture2D::Create(2, 2);
    // Point sampling keeps each quarter one flat colour; blending between texels would upset the
    // exact comparisons.
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));  // bottom-left
    tex->SetPixel(1, 0, Color(0, 1, 0, 1));
    tex->SetPixel(0, 1, Color(0, 0, 1, 1));  // top-left
    tex->SetPixel(1, 1, Color(1, 1, 1, 1));
    tex->Apply();
    auto& obj = AddQuadCollider("Canvas");
    // Eight units cover x 20..100 and y 60..140, so the four probes sit at the quarters' centres
    // and (60, 20) falls below the quad.
    obj.transform().localScale = {8, 8, 1};
    auto material = Material::Create("Canvas");
    material->SetMainTexture(tex);
    obj.AddComponent<MeshRenderer>().material = material;
    world.Frame();

    EXPECT_EQ(At(40, 80), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(80, 80), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(40, 120), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(80, 120), Color32(255, 255, 255, 255));
    EXPECT_EQ(At(60, 20), kBackground);

    // A quarter turn to the left carries the bottom-left quarter to the bottom-right.
    obj.transform().SetLocalEulerAngles({0, 0, 90});
    world.Frame();
    EXPECT_EQ(At(80, 80), Color32(255, 0, 0, 255));
    EXPECT_EQ(At(80, 120), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(40, 80), Color32(0, 0, 255, 255));
    EXPECT_EQ(At(40, 120), Color32(255, 255, 255, 255));
}

TEST_F(HeadlessFrame, ParticlesBurstFallAndFadeOut) {
    Cam();
    world.engine.BeginBuild();
    auto& obj = SceneObject::Create("Sparkles");
    auto& ps = obj.AddComponent<ParticleSystem>();
    // With this off, the frame after the build must find no particles, which leaves Play() as the
    // only start of the burst.
    ps.bPlayOnAwake = false;
    ps.burstCount = 40;
    ps.size = {2, 2};
    ps.lifetime = {0.5f, 0.5f};
    world.engine.EndBuild();
    world.Frame();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);

    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    // The whole burst exists as soon as Play() returns, before a frame has run.
    EXPECT_EQ(ps.particleCount(), 40);
    world.Frame();
    int lit = 0;
    // Every second pixel in both directions is enough, since the check asks only that the burst is
    // visible, not where each particle went.
    for (int y = 0; y < 200; y += 2)
        for (int x = 0; x < 120; x += 2) lit += At(x, y) != kBackground;
    EXPECT_GT(lit, 10) << "the sparkles show";
    EXPECT_EQ(world.engine.GetSystem<RenderSystem>()->drawList().commands.size(), 1u) << "one texture, one batch";

    for (int i = 0; i < 40; ++i) world.Frame();  // two thirds of a second
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying()) << "a burst that ran out has stopped";

    // No frame runs between Play() and Stop(), so all 40 are still alive; only Clear() removes
    // them at once.
    ps.Play();
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 40) << "stopping lets the live particles run out";
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
}

// Draws one full-screen quad with a texture it owns outright (no shared owner).
class OwnTextureQuad : public Behaviour, public IDrawable {
public:
    std::unique_ptr<Texture2D> texture = std::make_unique<Texture2D>(1, 1);
    void Draw(DrawContext& ctx) override {
        // Corners are in screen pixels, bottom-left first and then clockwise; uvs follows the same
        // order, as the two are matched by index.
        const Vector2 corners[4] = {{0, 0}, {0, 200}, {120, 200}, {120, 0}};
        const Vector2 uvs[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The list gets a bare pointer, which cannot keep the texture alive, so such a frame has
        // to be drawn before its owner lets go.
        ctx.list.AddQuad(texture.get(), corners, uvs, Color::white());
    }
};

// Frames are drawn when looked at; what they show must outlive what drew them.
TEST_F(HeadlessFrame, AFrameDrawnOnDemandKeepsItsTexturesOrIsDrawnAtOnce) {
    Cam();
    auto& sr = AddSquare("Pic", {0, 0, 0}, {4, 4, 1}, Color::white());
    sr.sprite = Sprite::Create(Solid(1, 1, Color(1, 0, 1, 1)), Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.f);
    world.Frame();
    // At() comes after the reset on purpose: magenta can appear only if the presented frame kept
    // the texture or had already been drawn.
    sr.sprite.reset();  // the kept frame holds the last reference now
    EXPECT_EQ(At(60, 100), Color32(255, 0, 255, 255));

    auto& own = SceneObject::Create("Own").AddComponent<OwnTextureQuad>();
    own.texture->SetPixel(0, 0, Color(0, 1, 1, 1));
    own.texture->Apply();
    world.Frame();
    own.texture.reset();  // gone before anyone looks: the frame was drawn when presented
    EXPECT_EQ(At(60, 100), Color32(0, 255, 255, 255));
}

TEST(HeadlessEvents, InjectedEventsArriveInOrderOnce) {
    // Width, height and dpi in that order. Constructing the backend is enough to set the global
    // Screen values, with no frame needed.
    HeadlessBackend backend(HeadlessBackend::Options{90, 160, 200});
    EXPECT_EQ(Screen::width, 90);
    EXPECT_EQ(Screen::height, 160);
    EXPECT_EQ(Screen::dpi, 200.f);
    backend.Inject({InputEventType::PointerDown, {10, 20}});
    backend.Inject({InputEventType::PointerUp, {11, 21}});
    backend.Inject({InputEventType::BackKey});
    std::vector<InputEvent> events;
    backend.PollEvents(events);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    EXPECT_EQ(events[1].position, Vector2(11, 21));
    EXPECT_EQ(events[2].type, InputEventType::BackKey);
    // Emptied here so that the second poll shows only what it delivers itself; anything left would
    // be an event handed out twice.
    events.clear();
    backend.PollEvents(events);
    EXPECT_TRUE(events.empty());
}

}  // namespace
