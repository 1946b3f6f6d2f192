// The bitmap stamp: where each brush row lands, which pixels it may change, and how it
// writes them.

#include <gtest/gtest.h>

#include <random>

#include "ToolCanvas.h"
#include "paint/Tools/BitmapBrushesTools.h"

namespace paint_test {
namespace {

using Tintoro::BrushProperties;
using Tintoro::Tools::BitmapBrushesTools;

const Art kWhite7x5 = {
    "WWWWWWW",
    "WWWWWWW",
    "WWWWWWW",
    "WWWWWWW",
    "WWWWWWW",
};

struct MappingCase {
    const char* name;
    Art brush;
    int px, py;
    Art expected;
};

// The first brush row lands on row startY from column startX; every later row one row
// lower than its number and one column further right. The column test keeps
// startX + x within -1 .. texWidth - 2 on every row.
TEST(Stamp, RowAndColumnMapping) {
    const std::vector<MappingCase> cases = {
        {"1x1 paints its centre", {"#"}, 3, 2,
         {"WWWWWWW", "WWWWWWW", "WWWRWWW", "WWWWWWW", "WWWWWWW"}},
        {"2x2: both rows on row py-1, the second shifted right", {"##", "##"}, 3, 2,
         {"WWWWWWW", "WWWWWWW", "WWWWWWW", "WWRRRWW", "WWWWWWW"}},
        {"3x3: rows 0 and 1 share a row, row 2 above", {"###", "###", "###"}, 3, 2,
         {"WWWWWWW", "WWWWWWW", "WWWRRRW", "WWRRRRW", "WWWWWWW"}},
        {"asymmetric brush shows which row went where", {"#..", ".#.", "##."}, 3, 2,
         {"WWWWWWW", "WWWWWWW", "WWWRWWW", "WWRRRWW", "WWWWWWW"}},
        {"startY = 0 paints only the first brush row", {"###", "###", "###"}, 3, 1,
         {"WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW", "WWRRRWW"}},
        {"column -1 on row 0 wraps to the end of the row below", {"###", "###", "###"}, 0, 2,
         {"WWWWWWW", "WWWWWWW", "RRRWWWW", "RRRWWWW", "WWWWWWR"}},
        {"column -1 with startY = 0 falls before the buffer", {"###", "###", "###"}, 0, 1,
         {"WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW", "RRWWWWW"}},
        {"column texWidth-1 is skipped on every row; shifted rows still reach it", {"###", "###", "###"}, 6, 2,
         {"WWWWWWW", "WWWWWWW", "WWWWWWR", "WWWWWRR", "WWWWWWW"}},
        {"rows past the top are skipped", {"###", "###", "###"}, 3, 5,
         {"WWRRRRW", "WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW"}},
        {"rows below the bottom are skipped", {"###", "###", "###"}, 3, 0,
         {"WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWWWWW", "WWWRRRW"}},
        {"a stamp far outside paints nothing", {"###", "###", "###"}, -20, 40, kWhite7x5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolCanvas canvas(kWhite7x5);
        canvas.MarkerBrush(c.brush);
        const engine::RowSpan rows = BitmapBrushesTools::DrawCustomBrush2(c.px, c.py, canvas.View());
        EXPECT_EQ(canvas.SurfaceArt(), c.expected);
        // The rows it reports are exactly those it painted (rows count from the bottom).
        engine::RowSpan painted;
        for (int y = 0; y < 5; ++y)
            if (canvas.SurfaceArt()[4 - y] != kWhite7x5[4 - y]) painted.Add({y, y + 1});
        EXPECT_EQ(rows.first, painted.first);
        EXPECT_EQ(rows.end, painted.end);
    }
}

// What the stamp may change: opaque pure black is protected from brushes that cannot draw
// on black, a transparent brush pixel writes nothing, the lock flag must be exactly 1, and
// without a lock buffer nothing is painted at all.
TEST(Stamp, BlackProtection) {
    const Art surface = {"#k.WBW"};
    struct Case {
        bool canDrawOnBlack;
        Art expected;
    };
    for (const Case& c : {Case{false, {"#RRRRW"}}, Case{true, {"RRRRRW"}}}) {
        SCOPED_TRACE(c.canDrawOnBlack);
        ToolCanvas canvas(surface);
        canvas.InkBrush({"#####"}, {255, 0, 0, 255}, c.canDrawOnBlack);
        BitmapBrushesTools::DrawCustomBrush2(2, 0, canvas.View());
        EXPECT_EQ(canvas.SurfaceArt(), c.expected);
    }
}

TEST(Stamp, TransparentBrushPixelsWriteNothing) {
    ToolCanvas canvas({"WWWWWW"});
    canvas.InkBrush({"#.#.#"});
    BitmapBrushesTools::DrawCustomBrush2(2, 0, canvas.View());
    EXPECT_EQ(canvas.SurfaceArt(), Art{"RWRWRW"});
}

TEST(Stamp, LockFlags) {
    const Art surface = {"WWWWWWWW", "WWWWWWWW"};
    const Bytes lock = LockFromArt({"1.21.11.", "........"});
    struct Case {
        const char* name;
        bool useLockArea;
        bool emptyLockBuffer;
        Art expected;
    };
    const std::vector<Case> cases = {
        {"only flags of exactly 1 take paint", true, false, {"RWWRWRWW", "WWWWWWWW"}},
        {"lock area off: the flags do not matter", false, false, {"RRRRRRWW", "WWWWWWWW"}},
        {"no lock buffer, lock area on: nothing", true, true, surface},
        {"no lock buffer, lock area off: nothing", false, true, surface},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolCanvas canvas(surface);
        canvas.MarkerBrush({"######"});
        canvas.rules.useLockArea = c.useLockArea;
        canvas.lock = c.emptyLockBuffer ? Bytes{} : lock;
        BitmapBrushesTools::DrawCustomBrush2(3, 1, canvas.View());
        EXPECT_EQ(canvas.SurfaceArt(), c.expected);
    }
}

// Each blended stamp moves a channel the brush alpha's share of its remaining distance,
// truncated: alpha 128 takes red 0 -> 128 -> 191 -> 223 and blue 255 -> 127 -> 63 -> 31.
TEST(Stamp, AdditiveBlendingConverges) {
    ToolCanvas canvas({"BWW"});
    canvas.InkBrush({"+"});
    const std::vector<engine::Color32> expected = {{128, 0, 127, 255}, {191, 0, 63, 255}, {223, 0, 31, 255}};
    for (const auto& want : expected) {
        BitmapBrushesTools::DrawCustomBrush2(0, 0, canvas.View());
        EXPECT_EQ(canvas.Pixel(0, 0), want);
    }
}

TEST(Stamp, BlendFactorWithoutBrushAlpha) {
    struct Case {
        float strength;
        uint8_t paintAlpha;
        engine::Color32 expected;  // from (0, 0, 255, 255) towards (255, 0, 0, paintAlpha)
    };
    const std::vector<Case> cases = {
        {0.5f, 255, {127, 0, 127, 255}},  // t = 0.5
        {3.f, 255, {255, 0, 0, 255}},     // limited to 1
        {1.f, 0, {0, 0, 255, 255}},       // a paint alpha of 0 gives t = 0: nothing moves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strength);
        ToolCanvas canvas({"BW"});
        canvas.InkBrush({"+"});
        canvas.rules.useBrushAlpha = false;
        canvas.rules.alphaStrength = c.strength;
        canvas.rules.paintColor.a = c.paintAlpha;
        BitmapBrushesTools::DrawCustomBrush2(0, 0, canvas.View());
        EXPECT_EQ(canvas.Pixel(0, 0), c.expected);
    }
}

// The eraser as removal selects it: clear colour (0, 0, 0, 0), copying, may draw on black,
// no lock masks. Every pixel under a non-transparent eraser pixel is cleared at once,
// inside and outside the lock area, black included.
TEST(Stamp, EraserIgnoresTheLockArea) {
    ToolCanvas canvas({"WWWWWWW", "W#RRGBW", "WWWWWWW"});
    canvas.Brush({"#+.##"});
    canvas.rules.mode = BrushProperties::Clear;
    canvas.rules.clearColor = {0, 0, 0, 0};
    canvas.rules.additive = false;
    canvas.lock = LockFromArt({".......", ".1.....", "......."});
    BitmapBrushesTools::DrawCustomBrush2(3, 1, canvas.View());
    EXPECT_EQ(canvas.SurfaceArt(), (Art{"WWWWWWW", "W..R..W", "WWWWWWW"}));
}

TEST(Stamp, SimpleBrushPaintsItsOwnColours) {
    ToolCanvas canvas({"WWWWW"});
    canvas.MarkerBrush({"rb.r"});
    canvas.rules.mode = BrushProperties::Simple;
    canvas.rules.paintColor = {0, 255, 0, 255};
    BitmapBrushesTools::DrawCustomBrush2(2, 0, canvas.View());
    EXPECT_EQ(canvas.SurfaceArt(), Art{"RBWRW"});
}

TEST(Stamp, BrushWithoutRowsPaintsNothing) {
    ToolCanvas canvas({"WWW"});
    canvas.MarkerBrush({"#"});
    canvas.brush.height = 0;
    BitmapBrushesTools::DrawCustomBrush2(1, 0, canvas.View());
    EXPECT_EQ(canvas.SurfaceArt(), Art{"WWW"});
}

// The stamp written out literally, one brush pixel at a time, as the rules read.
void ReferenceStamp(int px, int py, ToolCanvas& e) {
    const Tintoro::Tools::PaintView::Rules& rules = e.rules;
    const int W = e.brush.width, H = e.brush.height;
    const Bytes& brush = e.brush.bytes;
    if (H < 1) return;
    if (e.lock.empty()) return;
    const int startX = px - W / 2, startY = py - H / 2;
    float a0 = rules.alphaStrength * rules.paintColor.a / 255.f;
    a0 = a0 < 0 ? 0 : (a0 > 1 ? 1 : a0);
    const long L = static_cast<long>(e.pixels.size());
    for (int r = 0; r < H; ++r)
        for (int x = 0; x < W; ++x) {
            long i;
            if (r == 0) i = (static_cast<long>(startY) * e.width + startX + x) * 4;
            else if (startY != 0) i = (static_cast<long>(startY + r - 1) * e.width + startX + 1 + x) * 4;
            else i = (-1L * e.width + startX + 1 + x) * 4;
            const int b = (r * W + x) * 4;
            const int c = startX + x;
            if (c < -1 || c > e.width - 2) continue;
            if (i < 0 || i >= L) continue;
            uint8_t* p = &e.pixels[i];
            if (!rules.canDrawOnBlack && p[3] != 0 && p[0] == 0 && p[1] == 0 && p[2] == 0) continue;
            if (brush[b + 3] == 0) continue;
            if (rules.useLockArea && (i >= static_cast<long>(e.lock.size()) || e.lock[i] != 1)) continue;
            uint8_t target[4];
            switch (rules.mode) {
                case BrushProperties::Clear:
                    target[0] = rules.clearColor.r, target[1] = rules.clearColor.g, target[2] = rules.clearColor.b,
                    target[3] = rules.clearColor.a;
                    break;
                case BrushProperties::Default:
                    target[0] = rules.paintColor.r, target[1] = rules.paintColor.g, target[2] = rules.paintColor.b,
                    target[3] = rules.paintColor.a;
                    break;
                default:
                    for (int k = 0; k < 4; ++k) target[k] = brush[b + k];
                    break;
            }
            if (!rules.additive) {
                for (int k = 0; k < 4; ++k) p[k] = target[k];
                continue;
            }
            const float t = rules.useBrushAlpha ? brush[b + 3] / 255.f : a0;
            for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(static_cast<int>(p[k] + t * (target[k] - p[k])));
        }
}

// Random surfaces, brushes, lock masks, positions and modes: the stamp (whichever of its
// paths the processor takes) writes exactly the bytes of the literal rule. Some lock
// buffers end inside a row, where a flag that cannot be read is not 1.
TEST(Stamp, MatchesTheLiteralRuleOnRandomImages) {
    std::mt19937 rng(7);
    auto byte = [&] { return static_cast<uint8_t>(rng() & 0xFF); };
    ToolCanvas e;
    for (int round = 0; round < 300; ++round) {
        e.width = 8 + static_cast<int>(rng() % 40);
        e.height = 8 + static_cast<int>(rng() % 40);
        e.brush.width = 1 + static_cast<int>(rng() % 30);
        e.brush.height = 1 + static_cast<int>(rng() % 30);
        e.pixels.resize(static_cast<size_t>(e.width) * e.height * 4);
        for (auto& v : e.pixels) v = byte();
        for (size_t i = 0; i < e.pixels.size(); i += 4)
            if (rng() % 5 == 0) e.pixels[i] = e.pixels[i + 1] = e.pixels[i + 2] = 0;  // some black
        e.brush.bytes.resize(static_cast<size_t>(e.brush.width) * e.brush.height * 4);
        for (auto& v : e.brush.bytes) v = byte();
        for (size_t i = 3; i < e.brush.bytes.size(); i += 4)
            if (rng() % 4 == 0) e.brush.bytes[i] = rng() % 2 ? 0 : 255;
        e.lock.assign(e.pixels.size(), 0);
        for (size_t i = 0; i < e.lock.size(); i += 4) e.lock[i] = static_cast<uint8_t>(rng() % 3);
        if (rng() % 4 == 0) e.lock.resize(e.lock.size() - 4 * (1 + rng() % (e.lock.size() / 8)));
        e.rules.mode = static_cast<BrushProperties>(rng() % 3);
        e.rules.additive = rng() % 4 != 0;
        e.rules.useBrushAlpha = rng() % 3 != 0;
        e.rules.canDrawOnBlack = rng() % 2;
        e.rules.useLockArea = rng() % 2;
        e.rules.alphaStrength = static_cast<float>(rng() % 150) / 100.f;
        e.rules.paintColor = {byte(), byte(), byte(), byte()};
        e.rules.clearColor = {byte(), byte(), byte(), byte()};
        const int px = static_cast<int>(rng() % (e.width + 20)) - 10;
        const int py = static_cast<int>(rng() % (e.height + 20)) - 10;

        const Bytes before = e.pixels;
        ReferenceStamp(px, py, e);
        const Bytes want = e.pixels;
        e.pixels = before;
        BitmapBrushesTools::DrawCustomBrush2(px, py, e.View());
        ASSERT_EQ(e.pixels, want) << "round " << round;
    }
}

}  // namespace
}  // namespace paint_test
