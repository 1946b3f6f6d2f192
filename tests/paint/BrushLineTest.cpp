// The brush line that joins far-apart stamps: a Bresenham walk that stamps every
// (brushSize / 2 + 1)-th point.

#include <gtest/gtest.h>

#include "ToolCanvas.h"
#include "paint/Tools/BitmapBrushesTools.h"

namespace paint_test {
namespace {

using Tintoro::Tools::BitmapBrushesTools;

struct LineCase {
    const char* name;
    Art surface;
    int brushSize;
    engine::Vector2 start, end;
    Art expected;
};

// Size 4 gives 4 / 2 + 1 = 3, so a walk from x = 0 stamps its third, sixth and ninth points, x =
// 2, 5 and 8. The count starts at the start point whichever way the line runs, so walking left
// from 9 stamps 7, 4 and 1.
TEST(BrushLine, StampSpacing) {
    const Art row = {"WWWWWWWWWWWW"};
    const std::vector<LineCase> cases = {
        {"size 4: every third point, not the start", row, 4, {0, 0}, {10, 0}, {"WWRWWRWWRWWW"}},
        {"walking left", row, 4, {9, 0}, {0, 0}, {"WRWWRWWRWWWW"}},
        {"size 0: every point, the start included", row, 0, {1, 0}, {4, 0}, {"WRRRRWWWWWWW"}},
        {"size 1 rounds down to spacing 0", row, 1, {1, 0}, {3, 0}, {"WRRRWWWWWWWW"}},
        {"positions are truncated", row, 0, {2.9f, 0.7f}, {3.99f, 0.2f}, {"WWRRWWWWWWWW"}},
        {"one point, spacing 0: stamped", row, 0, {5, 0}, {5, 0}, {"WWWWWRWWWWWW"}},
        {"one point, spacing 2: not stamped", row, 4, {5, 0}, {5, 0}, row},
        {"diagonal, every second point", {"WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW", "WWWWWW"}, 2, {0, 0}, {4, 4},
         {"WWWWWW", "WWWRWW", "WWWWWW", "WRWWWW", "WWWWWW"}},
        {"steep line visits each row once", {"WWW", "WWW", "WWW", "WWW", "WWW"}, 0, {0, 0}, {1, 4},
         {"WRW", "WRW", "RWW", "RWW", "RWW"}},
        {"points off the surface are skipped", row, 0, {-3, 0}, {2, 0}, {"RRRWWWWWWWWW"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ToolCanvas canvas(c.surface);
        // A one-pixel brush makes each stamp a single red pixel, so the art shows exactly which
        // points were stamped.
        canvas.MarkerBrush({"#"});
        canvas.rules.brushSize = c.brushSize;
        BitmapBrushesTools::DrawLineWithBrush(c.start, c.end, canvas.View());
        EXPECT_EQ(canvas.SurfaceArt(), c.expected);
    }
}

// With the default size 24 the 13th, 26th and 39th points are stamped.
TEST(BrushLine, DefaultSpacingIsThirteenPoints) {
    ToolCanvas canvas({std::string(60, 'W')});
    canvas.MarkerBrush({"#"});
    // The expected positions hold only for this default, so a changed default stops the test here.
    ASSERT_EQ(canvas.rules.brushSize, 24);
    // Starting at x = 1 makes the n-th point lie at x = n. The next stamp would fall at 52, past
    // the end at 50.
    BitmapBrushesTools::DrawLineWithBrush({1, 0}, {50, 0}, canvas.View());
    std::vector<int> stamped;
    for (int x = 0; x < 60; ++x)
        if (canvas.Pixel(x, 0) == engine::Color32(255, 0, 0, 255)) stamped.push_back(x);
    EXPECT_EQ(stamped, (std::vector<int>{13, 26, 39}));
}

}  // namespace
}  // namespace paint_test
