// The salon played with the finger alone.
#include <gtest/gtest.h>

#include "SalonTools.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/gfx/RenderSystem.h"
#include "game/salon/SalonLook.h"
#include "paint/Tintoro.h"

using namespace engine;
using salontest::SalonTools;

namespace {

constexpr int kDesign = 6;  // the butterfly

// The finger goes through rub, peel, trace and wipe in the order of the salon's phases, and each
// step starts from the phase the one before it reached. They are asserted so that the test stops
// at the first that fails.
TEST(SalonPlay, OneTattooFromTheDesignToThePicture) {
    SalonTools world(0, 1);
    ASSERT_TRUE(world.ChooseDesign(kDesign));
    ASSERT_TRUE(world.Rub()) << "phase " << PhaseNumber(world.salon().phase());
    ASSERT_TRUE(world.Peel()) << "phase " << PhaseNumber(world.salon().phase());
    const bool traced = world.Trace();
    ASSERT_TRUE(traced) << world.machine().UntracedPixels() << " of " << world.machine().startStenicilDrawPoints
                               << " left";
    EXPECT_GT(world.machine().bloodDropsCount, 0);
    ASSERT_TRUE(world.Wipe()) << "phase " << PhaseNumber(world.salon().phase());
    EXPECT_FALSE(world.Find("Canvas/StencilHolder/BloodHolder")) << "the blood goes with the wipe";

    // Wipe returns in the frame that enters colouring, and the ink strip shown then starts one
    // frame later. The tap on an ink has to wait for that.
    world.Frames(2);
    world.TapObject(std::string(salontest::kInkButtons) + "/Ink10");
    world.Advance(0.6f);  // the ink press holds the screen for a moment
    world.Colour();
    TattooSalonGameplay& salon = world.salon();
    world.TapObject("Canvas/ButtonNext");
    ASSERT_TRUE(world.AdvanceUntil([] { return LevelTransition::nextLevelName == "TattooPicture"; }, 2));

    const auto& done = GameData::UradjeneTetovaze[0];
    ASSERT_TRUE(done);
    // Design and result are read below with one byte index, four bytes a pixel, so the comparison
    // relies on both having the same size and channel order.
    const auto design = salon.images.design()->GetRawTextureData();
    const auto out = done->GetRawTextureData();
    const Color32 ink(salon::kInks[10]);
    int inked = 0, dark = 0, darkKept = 0;
    for (size_t i = 0; i < out.size(); i += 4) {
        const bool inside = design[i + 3] > 128;
        if (!inside) continue;
        const bool black = design[i] < 60 && design[i + 1] < 60 && design[i + 2] < 60;
        if (black) {
            // The detail darkens whatever ink lies under it by its own strength.
            ++dark;
            // Pure black gives t = 0.7, so a channel may reach 0.3 * 255 + 1 = 77.5 even over
            // white ink. A dark grey of 51 gives t = 0.56 and a limit of about 113. The added 1
            // allows for rounding.
            const float t = (1 - (design[i] + design[i + 1] + design[i + 2]) / (3 * 255.f)) * 0.7f;
            const float most = (1 - t) * 255 + 1;
            if (out[i] <= most && out[i + 1] <= most && out[i + 2] <= most) ++darkKept;
        } else if (std::abs(out[i] - ink.r) < 40 && std::abs(out[i + 1] - ink.g) < 40 && std::abs(out[i + 2] - ink.b) < 40) {
            ++inked;
        }
    }
    EXPECT_GT(inked, 2000) << "the chosen ink fills the design's areas";
    EXPECT_EQ(darkKept, dark) << "the black details lie on top, unchanged";
}

TEST(SalonPlay, InkShowsInTheFrameOfTheDragThatPaintedIt) {
    SalonTools world(0, 1);
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.ColourFromStencil(kDesign));
    world.TapObject(std::string(salontest::kInkButtons) + "/Ink10");
    world.Advance(0.6f);  // the ink press holds the screen for a moment
    const Vector2 offset = world.GrabMachine();
    world.DragTo(world.StencilPixelOnScreen(salon.images.tX(), salon.images.tY()) - offset, 0.6f);
    world.Advance(0.5f);  // the machine settles under the finger
    // A paintable pixel of the design, near its middle.
    const Tintoro::Tintoro& paint = *salon.paintEngine;
    int best = -1, bestD = 1 << 30;
    // Keeps the candidate with the smallest squared distance to (128, 128). That distance is at
    // most 32768, far below the starting 1 << 30, so the first paintable pixel is accepted. The
    // red limit of 120 leaves out the dark details, where ink would hardly show.
    for (int i = 0; i < 256 * 256; ++i) {
        const int x = i % 256, y = i / 256, d = (x - 128) * (x - 128) + (y - 128) * (y - 128);
        if (paint.lockMaskPixels[static_cast<size_t>(i) * 4] == 1 && paint.pixels[static_cast<size_t>(i) * 4] > 120 && d < bestD)
            best = i, bestD = d;
    }
    ASSERT_GE(best, 0);
    const Vector2 target = world.StencilPixelOnScreen(best % 256, best / 256) - offset;
    // Stops four screen pixels short, so that the single drag event below still has a movement to
    // paint.
    world.DragTo(target - Vector2{0, 4}, 0.1f);
    world.Advance(0.5f);
    // One drag event: one frame drawn.
    world.engine().GetSystem<RenderSystem>()->bDrawFrames = true;
    world.DragTo(target, 1.f / 60);
    // The machine trails the finger, so the place to sample comes from the needle's real position
    // after the drag and not from the target.
    const Vector2 needle = SalonTools::ScreenOfWorld(world.machine().TestPointNeedle->position());
    const Color32 seen = world.backend().PixelAt(static_cast<int>(needle.x) - 3, static_cast<int>(needle.y) - 3);
    const Color32 ink(salon::kInks[10]);
    // Red and blue differences are added and share one limit of 90; green is not compared.
    EXPECT_LT(std::abs(seen.b - ink.b) + std::abs(seen.r - ink.r), 90)
        << "drag " << world.machine().bDrag << " draw " << paint.drawEnabled << " needle " << needle.x << "," << needle.y
        << " pixel " << int(paint.pixels[static_cast<size_t>(best) * 4 + 2]) << " seen " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    world.Release();
}

}  // namespace
