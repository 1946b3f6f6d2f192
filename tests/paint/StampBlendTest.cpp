// The stamp's blend over every (alpha, old, target): the integer form the vector kernel
// computes against the single-precision definition, and the kernel itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "ToolCanvas.h"
#include "paint/Tools/BitmapBrushesTools.h"
#include "paint/Tools/StampBlend.h"

namespace paint_test {
namespace {

using Tintoro::Tools::FloatBlend;
using Tintoro::Tools::IntegerBlend;
using Tintoro::Tools::kFloatAlphas;
using Tintoro::Tools::NeedsFloatBlend;

std::string Case(int a, int old, int target) {
    return "alpha " + std::to_string(a) + ", old " + std::to_string(old) + ", target " + std::to_string(target);
}

// ⌊x / 255⌋ equals the float blend except for the sixteen alphas, where it is at most one
// more, and only where x is a nonzero multiple of 255 and the channel moves down: the
// cases the kernel hands to the float blend. Every one of the sixteen has such a case.
TEST(StampBlend, IntegerFormMatchesTheFloatBlendOutsideSixteenAlphas) {
    std::array<long, 256> differences{};
    std::string firstFault;
    for (int a = 0; a < 256; ++a) {
        const float t = static_cast<float>(a) / 255.f;
        for (int old = 0; old < 256; ++old)
            for (int target = 0; target < 256; ++target) {
                const int want = FloatBlend(static_cast<uint8_t>(old), static_cast<uint8_t>(target), t);
                const int got = IntegerBlend(static_cast<uint8_t>(old), static_cast<uint8_t>(target), static_cast<uint8_t>(a));
                if (got == want) continue;
                ++differences[a];
                const int x = old * (255 - a) + a * target;
                const bool foreseen = got == want + 1 && x % 255 == 0 && x > 0 && old > target;
                if (firstFault.empty() && (!NeedsFloatBlend(static_cast<uint8_t>(a)) || !foreseen))
                    firstFault = Case(a, old, target) + ": " + std::to_string(got) + " for " + std::to_string(want);
            }
    }
    EXPECT_EQ(firstFault, "");
    for (const uint8_t a : kFloatAlphas) EXPECT_GT(differences[a], 0) << "alpha " << int{a} << " needs no float blend";
    long total = 0;
    for (const long d : differences) total += d;
    EXPECT_EQ(total, 2621);
}

// Every (alpha, old, target) through the stamp itself, on whichever path the processor
// takes. One brush row of 256 paints its own colour (T, T, T, alpha) over a row of
// (o, o + 1, o + 2, o'): stamp s gives brush pixel j target j and alpha (s + j) & 255, so
// that neighbouring pixels mix alphas and the 256 stamps of one old triple meet every
// (alpha, target) pair once.
TEST(StampBlend, EveryCaseThroughTheStamp) {
    ToolCanvas canvas;
    canvas.width = 258, canvas.height = 1;
    canvas.brush.width = 256, canvas.brush.height = 1;
    canvas.brush.bytes.resize(256 * 4);
    canvas.rules.mode = Tintoro::BrushProperties::Simple;
    canvas.lock.assign(static_cast<size_t>(canvas.width) * 4, 0);
    Bytes row(static_cast<size_t>(canvas.width) * 4);
    std::string firstFault;
    for (int triple = 0; triple < 86 && firstFault.empty(); ++triple) {
        uint8_t old[4];
        for (int c = 0; c < 3; ++c) old[c] = static_cast<uint8_t>(std::min(255, 3 * triple + c));
        old[3] = static_cast<uint8_t>(255 - triple);
        for (size_t i = 0; i < row.size(); ++i) row[i] = old[i % 4];
        for (int s = 0; s < 256 && firstFault.empty(); ++s) {
            for (int j = 0; j < 256; ++j) {
                uint8_t* b = &canvas.brush.bytes[static_cast<size_t>(j) * 4];
                b[0] = b[1] = b[2] = static_cast<uint8_t>(j);
                b[3] = static_cast<uint8_t>((s + j) & 255);
            }
            canvas.pixels = row;
            Tintoro::Tools::BitmapBrushesTools::DrawCustomBrush2(128, 0, canvas.View());
            for (int j = 0; j < 256 && firstFault.empty(); ++j) {
                const uint8_t* b = &canvas.brush.bytes[static_cast<size_t>(j) * 4];
                const float t = static_cast<float>(b[3]) / 255.f;
                for (int c = 0; c < 4; ++c) {
                    const uint8_t want = FloatBlend(old[c], b[c], t);
                    const uint8_t got = canvas.pixels[static_cast<size_t>(j) * 4 + c];
                    if (got != want) {
                        firstFault = Case(b[3], old[c], b[c]) + ": " + std::to_string(got) + " for " + std::to_string(want);
                        break;
                    }
                }
            }
        }
    }
    EXPECT_EQ(firstFault, "");
}

}  // namespace
}  // namespace paint_test
