// The headless backend's pixman drawing: where geometry lands, how textures are mapped
// and tinted, which rows of a texture are copied again, and that it agrees with SDL's
// software renderer on screen-aligned frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/DrawList.h"
#include "engine/gfx/Texture2D.h"

namespace {

using namespace engine;

const Color kBlue{0, 0, 1, 1};

// A 40 × 30 frame that draws every list at once, by pixman or by SDL.
struct Frame {
    explicit Frame(bool sdl = false) : backend(HeadlessBackend::Options{40, 30, 160, false, sdl}) {
        list.clearColor = kBlue;
    }
    void Quad(const Texture2D* tex, std::array<Vector2, 4> at, Color tint = Color::white(),
              std::array<Vector2, 4> uv = {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}) {
        const Vector2 corners[4] = {at[0], at[1], at[2], at[3]};
        const Vector2 uvs[4] = {uv[0], uv[1], uv[2], uv[3]};
        list.AddQuad(tex, corners, uvs, tint);
    }
    void Rect(const Texture2D* tex, float x0, float y0, float x1, float y1, Color tint = Color::white()) {
        Quad(tex, {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}}, tint);
    }
    void Draw() { backend.Present(list); }
    Color32 At(int x, int y) { return backend.PixelAt(x, y); }

    HeadlessBackend backend;
    DrawList list;
};

// A 2 × 2 texture: red bottom-left, green bottom-right, white top-left, black top-right.
std::shared_ptr<Texture2D> Checker() {
    auto tex = Texture2D::Create(2, 2);
    tex->SetPixel(0, 0, Color(1, 0, 0, 1));
    tex->SetPixel(1, 0, Color(0, 1, 0, 1));
    tex->SetPixel(0, 1, Color::white());
    tex->SetPixel(1, 1, Color(0, 0, 0, 1));
    tex->Apply();
    return tex;
}

const Color32 kRed32{255, 0, 0, 255}, kGreen32{0, 255, 0, 255}, kWhite32{255, 255, 255, 255}, kBlack32{0, 0, 0, 255},
    kBlue32{0, 0, 255, 255};

// Screen-aligned rectangles land as SDL's blits do: corner and size truncated.
TEST(PixmanRasterizer, RectanglesTruncateTheirCornerAndSize) {
    Frame f;
    f.Rect(nullptr, 10.7f, 5.2f, 14.6f, 8.9f, Color(1, 0, 0, 1));  // x 10 .. 12 (width 3), top row 30 - 8.9
    f.Draw();
    // Frame rows run down from the top: the rectangle's top 30 - 8.9 = 21.1 becomes row
    // 21, three rows high, which are y 8, 7 and 6 from the bottom.
    for (int x = 9; x <= 14; ++x)
        for (int y = 4; y <= 9; ++y) {
            const bool inside = x >= 10 && x <= 12 && y >= 6 && y <= 8;
            EXPECT_EQ(f.At(x, y), inside ? kRed32 : kBlue32) << x << ", " << y;
        }
}

// A texture stretched over a rectangle shows each texel over its share of the pixels,
// and a rectangle whose texture runs backwards is mirrored.
TEST(PixmanRasterizer, TexturesMapOntoTheirQuads) {
    auto tex = Checker();
    struct Case {
        const char* name;
        std::array<Vector2, 4> uv;
        Color32 bottomLeft, bottomRight, topLeft, topRight;
    };
    const std::vector<Case> cases = {
        {"upright", {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}}, kRed32, kGreen32, kWhite32, kBlack32},
        {"mirrored left to right", {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}, kGreen32, kRed32, kBlack32, kWhite32},
        {"upside down", {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}, kWhite32, kBlack32, kRed32, kGreen32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        f.Quad(tex.get(), {{{10, 5}, {10, 25}, {30, 25}, {30, 5}}}, Color::white(), c.uv);
        f.Draw();
        EXPECT_EQ(f.At(12, 7), c.bottomLeft);
        EXPECT_EQ(f.At(28, 7), c.bottomRight);
        EXPECT_EQ(f.At(12, 23), c.topLeft);
        EXPECT_EQ(f.At(28, 23), c.topRight);
        EXPECT_EQ(f.At(9, 15), kBlue32);
        EXPECT_EQ(f.At(30, 15), kBlue32);
    }
}

// A turned quad covers the pixels whose centres lie inside it, its texture turning with it.
TEST(PixmanRasterizer, TurnedQuadsCoverThePixelCentresInside) {
    auto tex = Checker();
    Frame f;
    // A square 20 pixels on a side around (20, 15), turned 45 degrees: a diamond of
    // half-diagonal 14.14, its bottom corner carrying texture (0, 0).
    const float r = 10.f * std::sqrt(2.f);
    f.Quad(tex.get(), {{{20, 15 - r}, {20 - r, 15}, {20, 15 + r}, {20 + r, 15}}});
    f.Draw();
    EXPECT_EQ(f.At(20, 3), kRed32) << "near the bottom corner: texel (0, 0)";
    EXPECT_EQ(f.At(20, 27), kBlack32) << "near the top corner: texel (1, 1)";
    EXPECT_EQ(f.At(8, 15), kWhite32) << "near the left corner: texel (0, 1)";
    EXPECT_EQ(f.At(32, 15), kGreen32) << "near the right corner: texel (1, 0)";
    EXPECT_EQ(f.At(9, 4), kBlue32) << "outside, below left";
    EXPECT_EQ(f.At(31, 26), kBlue32) << "outside, above right";
}

// Tint multiplies the texture's colour and alpha; untextured geometry takes it as its
// colour. Each within one step of the exact blend.
TEST(PixmanRasterizer, TintAndAlphaBlendOverTheFrame) {
    auto white = Texture2D::Create(1, 1);
    white->SetPixel(0, 0, Color::white());
    white->Apply();
    struct Case {
        const char* name;
        bool textured;
        bool turned;
        Color tint;
        Color32 expected;  // over the blue clear colour
    };
    const std::vector<Case> cases = {
        {"tinted texture", true, false, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {"tinted texture, turned", true, true, {1, 0.5f, 0, 1}, {255, 128, 0, 255}},
        {"half-transparent texture", true, false, {1, 1, 1, 0.5f}, {128, 128, 255, 255}},
        {"half-transparent tinted texture, turned", true, true, {1, 0, 0, 0.5f}, {128, 0, 127, 255}},
        {"half-transparent colour", false, false, {1, 0, 0, 0.5f}, {128, 0, 127, 255}},
        {"half-transparent colour, turned", false, true, {0, 1, 0, 0.5f}, {0, 128, 127, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Frame f;
        const Texture2D* tex = c.textured ? white.get() : nullptr;
        if (c.turned) f.Quad(tex, {{{20, 2}, {8, 15}, {20, 28}, {32, 15}}}, c.tint);
        else f.Rect(tex, 10, 5, 30, 25, c.tint);
        f.Draw();
        const Color32 got = f.At(20, 15);
        EXPECT_NEAR(got.r, c.expected.r, 1);
        EXPECT_NEAR(got.g, c.expected.g, 1);
        EXPECT_NEAR(got.b, c.expected.b, 1);
        EXPECT_EQ(got.a, 255);
    }
}

// Rows loaded on their own are the only ones copied again (as one span from the lowest
// to the highest): rows outside it written without being marked keep showing what was
// there. SDL's copies follow the same rule.
TEST(PixmanRasterizer, OnlyChangedRowsAreCopiedAgain) {
    for (const bool sdl : {false, true}) {
        SCOPED_TRACE(sdl ? "SDL" : "pixman");
        auto tex = Texture2D::Create(1, 4);
        for (int y = 0; y < 4; ++y) tex->SetPixel(0, y, Color(1, 0, 0, 1));
        tex->Apply();
        Frame f(sdl);
        f.Rect(tex.get(), 0, 0, 40, 28);  // texture row y over frame rows y × 7 .. y × 7 + 6
        f.Draw();
        ASSERT_EQ(f.At(5, 24), kRed32);

        auto raw = tex->rawData();
        for (int y = 0; y < 4; ++y) raw[y * 4] = 0, raw[y * 4 + 1] = 255;  // all green, unmarked
        const std::vector<uint8_t> rows0and2[] = {{0, 0, 0, 255}, {255, 255, 255, 255}};
        tex->LoadRawTextureRows(2, rows0and2[0]);  // row 2 black, marked
        tex->LoadRawTextureRows(0, rows0and2[1]);  // row 0 white, marked
        f.Draw();
        EXPECT_EQ(f.At(5, 3), kWhite32) << "row 0 was marked";
        EXPECT_EQ(f.At(5, 10), kGreen32) << "row 1 lies between marked rows: one span is copied";
        EXPECT_EQ(f.At(5, 17), kBlack32) << "row 2 was marked";
        EXPECT_EQ(f.At(5, 24), kRed32) << "row 3 was not marked";
        tex->Apply();
        f.Draw();
        EXPECT_EQ(f.At(5, 24), kGreen32) << "Apply marks every row";
    }
}

// On a frame of screen-aligned rectangles, textured and not, opaque and translucent,
// pixman and SDL's software renderer put the same pixels in the same places, within the
// rounding of their blends.
TEST(PixmanRasterizer, AgreesWithSdlOnScreenAlignedFrames) {
    auto tex = Checker();
    Frame ours, sdl(true);
    for (Frame* f : {&ours, &sdl}) {
        f->Rect(tex.get(), 2.5f, 3.25f, 21.75f, 17.5f);
        f->Rect(nullptr, 15.1f, 10.9f, 37.2f, 28.6f, Color(1, 0.5f, 0, 0.6f));
        f->Rect(tex.get(), 5, 20, 9, 24, Color(1, 1, 1, 0.3f));
        f->Draw();
    }
    int largest = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            const Color32 a = ours.At(x, y), b = sdl.At(x, y);
            largest = std::max({largest, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(largest, 3);
}

}  // namespace
