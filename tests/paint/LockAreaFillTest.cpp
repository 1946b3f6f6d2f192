// The lock-area fills: which pixels become paintable from a seed pixel.

#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "LogLines.h"
#include "ToolCanvas.h"
#include "paint/Tools/FloodFillTools.h"

namespace paint_test {
namespace {

using Tintoro::Tools::FloodFillTools;
using Tintoro::Tools::LockFillQueues;
using Tintoro::Tools::PaintView;

using FillFn = void (*)(int, int, const PaintView&, LockFillQueues&);

// The surface and the paint mask from the same art, with the rules of the ink brush as
// the salon selects it: it cannot draw on black.
ToolCanvas InkCanvas(const Art& art) {
    ToolCanvas canvas(art);
    canvas.Mask(art);
    canvas.rules.canDrawOnBlack = false;
    return canvas;
}

// The game's fill: the paint mask, within the threshold of the seed only.
void InkFill(ToolCanvas& canvas, int x, int y) {
    LockFillQueues scratch;
    FloodFillTools::LockAreaFillWithThresholdMaskOnly(x, y, canvas.View(), scratch);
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
        ToolCanvas canvas = InkCanvas(kDesignMask);
        InkFill(canvas, c.x, c.y);
        EXPECT_EQ(canvas.LockArt(), c.expected);
    }
}

// The ink brush cannot draw on black, so a press on a black mask pixel keeps the lock
// mask it had — or none.
TEST(LockAreaFill, BlackSeedKeepsTheOldLockMask) {
    ToolCanvas canvas = InkCanvas(kDesignMask);
    InkFill(canvas, 0, 0);
    EXPECT_TRUE(canvas.lock.empty());

    InkFill(canvas, 4, 2);
    const Bytes before = canvas.lock;
    InkFill(canvas, 0, 0);
    EXPECT_EQ(canvas.lock, before);
}

TEST(LockAreaFill, BlackSeedFillsWhenTheBrushMayDrawOnBlack) {
    ToolCanvas canvas = InkCanvas(kDesignMask);
    canvas.rules.canDrawOnBlack = true;
    InkFill(canvas, 0, 0);
    // Both greys lie within 128 of black.
    EXPECT_EQ(canvas.LockArt(), (Art{"11111111", "1..11111", "1..11111", "111...11", "111.1.11", "11111111"}));
}

TEST(LockAreaFill, OnePixelAreaFlagsNothing) {
    ToolCanvas canvas = InkCanvas({"###", "#W#", "###"});
    canvas.lock = LockFromArt({"111", "111", "111"});
    InkFill(canvas, 1, 1);
    EXPECT_EQ(canvas.LockArt(), (Art{"...", "...", "..."}));
}

// Each fill logs its name and compares its own buffer; the surface and the mask here
// differ, so the flagged area shows which one was read.
TEST(LockAreaFill, EachFillComparesItsBuffer) {
    struct Case {
        FillFn fill;
        const char* log;
        Art expected;
    };
    const std::vector<Case> cases = {
        {&FloodFillTools::LockAreaFill, "LockAreaFill", {"111.."}},
        {&FloodFillTools::LockAreaFillMaskOnly, "LockAreaFillMaskOnly", {"11..."}},
        {&FloodFillTools::LockMaskFillWithThreshold, "LockMaskFillWithTreshold", {"111.."}},
        {&FloodFillTools::LockAreaFillWithThresholdMaskOnly, "LockAreaFillWithThresholdMaskOnly", {"11..."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.log);
        ToolCanvas canvas({"WWW#W"});
        canvas.Mask({"WW#WW"});
        LockFillQueues scratch;
        const LogLines log;
        c.fill(0, 0, canvas.View(), scratch);
        EXPECT_EQ(canvas.LockArt(), c.expected);
        EXPECT_EQ(log.lines(), std::vector<std::string>{c.log});
    }
}

// Channels match one by one, against the seed's channel or, in three of the fills, the
// paint colour's: magenta joins a white seed under red paint (red and blue from the
// seed, green from the paint); 'd' needs the threshold and the paint colour together.
TEST(LockAreaFill, MatchingRules) {
    struct Case {
        FillFn fill;
        const char* name;
        Art expected;
    };
    const Art image = {"WWMRGW"};
    const std::vector<Case> cases = {
        {&FloodFillTools::LockAreaFill, "exact", {"1111.."}},  // W, M (mixed), R (the paint colour); G stops it
        {&FloodFillTools::LockAreaFillMaskOnly, "exact, mask", {"1111.."}},
        {&FloodFillTools::LockMaskFillWithThreshold, "threshold", {"1111.."}},  // G is 255 from both in red
        {&FloodFillTools::LockAreaFillWithThresholdMaskOnly, "threshold, mask", {"11...."}},  // seed only: M is 255 from white in green
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolCanvas canvas(image);
        canvas.Mask(image);
        canvas.rules.paintColor = {255, 0, 0, 255};
        LockFillQueues scratch;
        const LogLines quiet;
        c.fill(0, 0, canvas.View(), scratch);
        EXPECT_EQ(canvas.LockArt(), c.expected);
    }
    struct ThresholdCase {
        FillFn fill;
        Art expected;
    };
    for (const auto& c : {ThresholdCase{&FloodFillTools::LockMaskFillWithThreshold, {"11111"}},
                          ThresholdCase{&FloodFillTools::LockAreaFillWithThresholdMaskOnly, {"11..."}}}) {
        ToolCanvas canvas({"WWdWW"});
        canvas.Mask({"WWdWW"});
        LockFillQueues scratch;
        const LogLines quiet;
        c.fill(0, 0, canvas.View(), scratch);
        EXPECT_EQ(canvas.LockArt(), c.expected);
    }
}

// A press on the right edge of the surface (u = 1) seeds at x = texWidth. Its index runs
// into the next row, and the fill follows the coordinates as they come: (3, 0) reads
// pixel (0, 1), (3, 1) reads (0, 2), and the read for (3, 2) falls past the buffer, which
// ends the fill where it stands.
TEST(LockAreaFill, SeedOnTheRightEdgeRunsIntoTheNextRow) {
    ToolCanvas canvas = InkCanvas({"W#W", "W#W", "W#W"});
    InkFill(canvas, 3, 0);
    EXPECT_EQ(canvas.LockArt(), (Art{"1..", "1.1", "..1"}));
}

TEST(LockAreaFill, SeedPastTheBufferChangesNothing) {
    ToolCanvas canvas = InkCanvas({"WWW", "WWW"});
    const LogLines log;
    InkFill(canvas, 1, 1);
    const Bytes before = canvas.lock;
    InkFill(canvas, 0, 2);
    EXPECT_EQ(canvas.lock, before);
    EXPECT_EQ(log.lines().size(), 2u);
}

// A mask shorter than the surface: the fill reads no further than the mask and ends at
// the first pixel it cannot read.
TEST(LockAreaFill, MaskShorterThanTheSurfaceEndsThere) {
    ToolCanvas canvas = InkCanvas({"WWW", "WWW", "WWW"});
    canvas.Mask({"WWW", "WWW"});
    InkFill(canvas, 1, 0);
    EXPECT_EQ(canvas.LockArt(), (Art{"...", "111", "111"}));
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
    struct Fill {
        FillFn fn;
        bool comparesMask, useThreshold, acceptPaint;
    };
    const Fill fills[] = {
        {&FloodFillTools::LockAreaFill, false, false, true},
        {&FloodFillTools::LockAreaFillMaskOnly, true, false, true},
        {&FloodFillTools::LockMaskFillWithThreshold, false, true, true},
        {&FloodFillTools::LockAreaFillWithThresholdMaskOnly, true, true, false},
    };
    std::mt19937 rng(11);
    ToolCanvas e;
    LockFillQueues scratch;  // kept from round to round, as the engine keeps it
    const LogLines quiet;
    e.rules.canDrawOnBlack = true;
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + static_cast<int>(rng() % 150), h = 1 + static_cast<int>(rng() % 30);
        std::vector<engine::Color32> colours(2 + rng() % 4);
        for (auto& c : colours) c = {static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                                     static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng() % 2 ? 255 : rng())};
        e.rules.paintColor = colours[rng() % colours.size()];
        e.rules.threshold = static_cast<uint8_t>(rng() % 2 ? 128 : rng());
        Bytes image(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < image.size(); i += 4) {
            const engine::Color32 c = colours[rng() % colours.size()];
            image[i] = c.r, image[i + 1] = c.g, image[i + 2] = c.b, image[i + 3] = c.a;
        }
        e.width = w;
        e.height = h;
        const Fill& fill = fills[rng() % 4];
        // The buffer the fill does not compare is blank, so reading it would show.
        e.pixels = fill.comparesMask ? Bytes(image.size(), 0) : image;
        e.mask = fill.comparesMask ? image : Bytes(image.size(), 0);
        const int sx = static_cast<int>(rng() % w), sy = static_cast<int>(rng() % h);
        const int tolerance = fill.useThreshold ? e.rules.threshold : 0;
        fill.fn(sx, sy, e.View(), scratch);
        Bytes want = ReferenceFill(image, w, h, sx, sy, tolerance, fill.acceptPaint, e.rules.paintColor);
        ASSERT_EQ(e.lock, want) << "round " << round;
    }
}

}  // namespace
}  // namespace paint_test
