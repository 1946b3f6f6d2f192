// The lock-area fills: which pixels become paintable from a seed pixel.

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "PaintRig.h"
#include "paint/Tools/FloodFillTools.h"

namespace paint_test {
namespace {

using Tintoro::BrushProperties;
using Tintoro::Tools::FloodFillTools;

// The ink brush as the salon selects it: lock masks on, which turns on the threshold and
// the mask-only fill; cannot draw on black.
void SelectInk(PaintRig& rig) {
    rig.paint.SetBitmapBrush(TextureFromArt({"#"}, BrushAlphas()), BrushProperties::Default, true, false,
                             engine::Color(1, 0, 0, 1), true, true);
}

// Two white areas that touch only at a corner; grey 128 from white joins, 129 does not.
const Art kDesignMask = {
    "########",
    "#WWg####",
    "#WWh####",
    "###WWW##",
    "###WgW##",
    "########",
};

TEST(LockAreaFill, TheGameFillTakesTheFourConnectedWhiteArea) {
    struct Case {
        const char* name;
        int x, y;
        Art expected;
    };
    const std::vector<Case> cases = {
        {"upper area; diagonal contact does not join", 1, 3,
         {"........", ".111....", ".11.....", "........", "........", "........"}},
        {"lower area", 4, 2, {"........", "........", "........", "...111..", "...111..", "........"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaintRig rig;
        rig.Surface(kDesignMask);
        SelectInk(rig);
        rig.paint.SetDrawingMask(TextureFromArt(kDesignMask));
        rig.paint.CreateAreaLockMask(c.x, c.y);
        EXPECT_EQ(rig.LockArt(), c.expected);
        EXPECT_TRUE(rig.world.LogContains("LockAreaFillWithThresholdMaskOnly"));
    }
}

// The ink brush cannot draw on black, so a press on a black mask pixel keeps the lock
// mask it had — or none.
TEST(LockAreaFill, BlackSeedKeepsTheOldLockMask) {
    PaintRig rig;
    rig.Surface(kDesignMask);
    SelectInk(rig);
    rig.paint.SetDrawingMask(TextureFromArt(kDesignMask));
    rig.paint.CreateAreaLockMask(0, 0);
    EXPECT_TRUE(rig.paint.lockMaskPixels.empty());
    EXPECT_TRUE(rig.world.LogContains("LockAreaFillWithThresholdMaskOnly"));

    rig.paint.CreateAreaLockMask(4, 2);
    const Bytes before = rig.paint.lockMaskPixels;
    rig.paint.CreateAreaLockMask(0, 0);
    EXPECT_EQ(rig.paint.lockMaskPixels, before);
}

TEST(LockAreaFill, BlackSeedFillsWhenTheBrushMayDrawOnBlack) {
    PaintRig rig;
    rig.Surface(kDesignMask);
    SelectInk(rig);
    rig.paint.canDrawOnBlack = true;
    rig.paint.SetDrawingMask(TextureFromArt(kDesignMask));
    rig.paint.CreateAreaLockMask(0, 0);
    // Both greys lie within 128 of black.
    EXPECT_EQ(rig.LockArt(), (Art{"11111111", "1..11111", "1..11111", "111...11", "111.1.11", "11111111"}));
}

TEST(LockAreaFill, OnePixelAreaFlagsNothing) {
    PaintRig rig;
    const Art mask = {"###", "#W#", "###"};
    rig.Surface(mask);
    SelectInk(rig);
    rig.paint.SetDrawingMask(TextureFromArt(mask));
    rig.paint.lockMaskPixels = LockFromArt({"111", "111", "111"});
    rig.paint.CreateAreaLockMask(1, 1);
    EXPECT_EQ(rig.LockArt(), (Art{"...", "...", "..."}));
}

// The flags pick the fill and the buffer it compares; the surface and the mask here
// differ, so the flagged area shows which one was read.
TEST(LockAreaFill, FlagsChooseTheFill) {
    struct Case {
        bool useThreshold, useMaskLayerOnly;
        const char* log;
        Art expected;
    };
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
        EXPECT_EQ(rig.world.log().back().text, c.log);
    }
}

// Channels match one by one, against the seed's channel or, in three of the fills, the
// paint colour's: magenta joins a white seed under red paint (red and blue from the
// seed, green from the paint); 'd' needs the threshold and the paint colour together.
TEST(LockAreaFill, MatchingRules) {
    struct Case {
        bool useThreshold, useMaskLayerOnly;
        Art expected;
    };
    const Art image = {"WWMRGW"};
    const std::vector<Case> cases = {
        {false, false, {"1111.."}},  // W, M (mixed), R (the paint colour); G stops it
        {false, true, {"1111.."}},
        {true, false, {"1111.."}},   // G is 255 from both in red
        {true, true, {"11...."}},    // seed only: M is 255 from white in green
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useThreshold << c.useMaskLayerOnly);
        PaintRig rig;
        rig.Surface(image);
        rig.paint.SetDrawingMask(TextureFromArt(image));
        rig.paint.paintColor = {255, 0, 0, 255};
        rig.paint.useThreshold = c.useThreshold;
        rig.paint.useMaskLayerOnly = c.useMaskLayerOnly;
        rig.paint.CreateAreaLockMask(0, 0);
        EXPECT_EQ(rig.LockArt(), c.expected);
    }
    struct ThresholdCase {
        bool useMaskLayerOnly;
        Art expected;
    };
    for (const auto& c : {ThresholdCase{false, {"11111"}}, ThresholdCase{true, {"11..."}}}) {
        SCOPED_TRACE(c.useMaskLayerOnly);
        PaintRig rig;
        rig.Surface({"WWdWW"});
        rig.paint.SetDrawingMask(TextureFromArt({"WWdWW"}));
        rig.paint.useThreshold = true;
        rig.paint.useMaskLayerOnly = c.useMaskLayerOnly;
        rig.paint.CreateAreaLockMask(0, 0);
        EXPECT_EQ(rig.LockArt(), c.expected);
    }
}

TEST(LockAreaFill, CompareThreshold) {
    PaintRig rig;
    Tintoro::Tintoro& e = rig.paint;
    EXPECT_TRUE(e.CompareThreshold(255, 127));
    EXPECT_FALSE(e.CompareThreshold(255, 126));
    EXPECT_TRUE(e.CompareThreshold(0, 128));
    EXPECT_TRUE(e.CompareThreshold(7, 7));
    e.paintThreshold = 0;
    EXPECT_FALSE(e.CompareThreshold(7, 8));
    EXPECT_TRUE(e.CompareThreshold(8, 8));
}

// A press on the right edge of the surface (u = 1) seeds at x = texWidth. Its index runs
// into the next row, and the fill follows the coordinates as they come: (3, 0) reads
// pixel (0, 1), (3, 1) reads (0, 2), and the read for (3, 2) falls past the buffer, which
// ends the fill where it stands.
TEST(LockAreaFill, SeedOnTheRightEdgeRunsIntoTheNextRow) {
    PaintRig rig;
    const Art mask = {"W#W", "W#W", "W#W"};
    rig.Surface(mask);
    SelectInk(rig);
    rig.paint.SetDrawingMask(TextureFromArt(mask));
    rig.paint.CreateAreaLockMask(3, 0);
    EXPECT_EQ(rig.LockArt(), (Art{"1..", "1.1", "..1"}));
}

TEST(LockAreaFill, SeedPastTheBufferChangesNothing) {
    PaintRig rig;
    rig.Surface({"WWW", "WWW"});
    SelectInk(rig);
    rig.paint.SetDrawingMask(TextureFromArt({"WWW", "WWW"}));
    rig.paint.CreateAreaLockMask(1, 1);
    const Bytes before = rig.paint.lockMaskPixels;
    rig.paint.CreateAreaLockMask(0, 2);
    EXPECT_EQ(rig.paint.lockMaskPixels, before);
    EXPECT_EQ(rig.world.log().back().text, "LockAreaFillWithThresholdMaskOnly");
}

// A mask shorter than the surface: the fill reads no further than the mask and ends at
// the first pixel it cannot read.
TEST(LockAreaFill, MaskShorterThanTheSurfaceEndsThere) {
    PaintRig rig;
    rig.Surface({"WWW", "WWW", "WWW"});
    SelectInk(rig);
    rig.paint.SetDrawingMask(TextureFromArt({"WWW", "WWW"}));
    rig.paint.CreateAreaLockMask(1, 0);
    EXPECT_EQ(rig.LockArt(), (Art{"...", "111", "111"}));
}

// The breadth-first fill, one pixel at a time, as the rule reads.
Bytes ReferenceFill(const Bytes& cmp, int w, int h, int sx, int sy, int tolerance, bool acceptPaint,
                    engine::Color32 paint) {
    Bytes lock(static_cast<size_t>(w) * h * 4, 0);
    const uint8_t* seed = &cmp[(static_cast<size_t>(sy) * w + sx) * 4];
    const uint8_t pc[4] = {paint.r, paint.g, paint.b, paint.a};
    auto matches = [&](int x, int y) {
        const uint8_t* p = &cmp[(static_cast<size_t>(y) * w + x) * 4];
        for (int c = 0; c < 4; ++c) {
            const bool bySeed = std::abs(p[c] - seed[c]) <= tolerance;
            const bool byPaint = acceptPaint && std::abs(p[c] - pc[c]) <= tolerance;
            if (!bySeed && !byPaint) return false;
        }
        return true;
    };
    std::deque<std::pair<int, int>> queue{{sx, sy}};
    auto visit = [&](int x, int y) {
        uint8_t& flag = lock[(static_cast<size_t>(y) * w + x) * 4];
        if (flag == 0 && matches(x, y)) {
            flag = 1;
            queue.emplace_back(x, y);
        }
    };
    while (!queue.empty()) {
        auto [px, py] = queue.front();
        queue.pop_front();
        if (py - 1 >= 0) visit(px, py - 1);
        if (px + 1 < w) visit(px + 1, py);
        if (px - 1 >= 0) visit(px - 1, py);
        if (py + 1 < h) visit(px, py + 1);
    }
    return lock;
}

// Random images of a few colours near each other and near the paint colour: every fill
// flags exactly what the pixel-by-pixel rule flags.
TEST(LockAreaFill, MatchesTheLiteralRuleOnRandomImages) {
    std::mt19937 rng(11);
    PaintRig rig;
    Tintoro::Tintoro& e = rig.paint;
    e.canDrawOnBlack = true;
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + static_cast<int>(rng() % 150), h = 1 + static_cast<int>(rng() % 30);
        std::vector<engine::Color32> colours(2 + rng() % 4);
        for (auto& c : colours) c = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                     static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng() % 2 ? 255 : rng())};
        e.paintColor = colours[rng() % colours.size()];
        e.paintThreshold = static_cast<uint8_t>(rng() % 2 ? 128 : rng());
        Bytes image(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < image.size(); i += 4) {
            const engine::Color32 c = colours[rng() % colours.size()];
            image[i] = c.r, image[i + 1] = c.g, image[i + 2] = c.b, image[i + 3] = c.a;
        }
        e.texWidth = w;
        e.texHeight = h;
        e.pixels = image;
        e.maskPixels = image;
        e.useThreshold = rng() % 2;
        e.useMaskLayerOnly = rng() % 2;
        const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
        const int tolerance = e.useThreshold ? e.paintThreshold : 0;
        const bool acceptPaint = !(e.useThreshold && e.useMaskLayerOnly);
        e.CreateAreaLockMask(sx, sy);
        Bytes want = ReferenceFill(image, w, h, sx, sy, tolerance, acceptPaint, e.paintColor);
        ASSERT_EQ(e.lockMaskPixels, want) << "round " << round;
    }
}

}  // namespace
}  // namespace paint_test
