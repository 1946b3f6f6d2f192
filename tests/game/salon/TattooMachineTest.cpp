// The tattoo machine: following the finger, the first pass's inking and progress, blood,
// focus, and the colouring phase's needle.
#include <gtest/gtest.h>

#include "SalonTools.h"
#include "engine/ui/EventSystem.h"
#include "paint/Tintoro.h"

using namespace engine;
using salontest::SalonTools;

namespace {

// The first pass ready to trace, with drags that begin where the finger went down.
struct FirstPassWorld : SalonTools {
    // Reports the peel straight to the controller, without rubbing or dragging the paper. The
    // checks are EXPECT because gtest's ASSERT macros return from the function and cannot be used
    // in a constructor.
    explicit FirstPassWorld(Options options = gametest::FreshOptions()) : SalonTools(0, 1, std::move(options)) {
        EXPECT_TRUE(ChooseDesign(0));
        salon().StencilPelledOff();
        EXPECT_TRUE(AdvanceUntil([&] { return salon().phase() == SalonPhase::FirstPass; }, 3));
        Frames(1);  // the machine, shown in that frame, starts in the next
        EventSystem::current()->pixelDragThreshold = 1;
    }
    // A stencil of `count` stencil pixels, the first ones of the image, for the counting rules.
    void StencilOf(int count) {
        // Changes the alpha bytes in place and leaves the colours. 102 is the alpha that an opaque
        // design pixel has in the stencil.
        Texture2D& tex = *salon().stencil->texture;
        auto bytes = tex.rawData();
        for (size_t i = 0; i < bytes.size() / 4; ++i) bytes[i * 4 + 3] = static_cast<int>(i) < count ? 102 : 0;
        // The progress grid and the starting count are taken from the alpha, so they have to be
        // rebuilt after the loop.
        machine().SetFirstPassTextureProgressData();
    }
    // Marks all but `left` stencil pixels traced.
    void LeaveUntraced(int left) {
        auto& grid = machine().textureProgress;
        int stencil = 0;
        // cell[0] marks a stencil pixel and cell[1] a traced one. With left = 2 and five stencil
        // pixels, the first two become untraced and the other three traced. Both states are
        // written, so a later call may also raise the number. The machine notices at its next
        // progress test.
        for (auto& cell : grid)
            if (cell[0]) cell[1] = ++stencil > left;
    }
    bool Traced(int x, int y) const { return machine().textureProgress[static_cast<size_t>(y) * 256 + x][1]; }
};

TEST(TattooMachine, FollowsTheFingerBySixteenPercentAFrameAndStaysBelowTheButtons) {
    gametest::GameWorld::Options options = gametest::FreshOptions();
    options.frameSeconds = 0.016f;
    FirstPassWorld world(options);
    TattooMachine& m = world.machine();
    const Vector2 grab = world.ScreenPointOf(m.gameObject());
    world.Press(grab);
    world.DragTo(grab + Vector2{-100, 0}, 0.016f);
    ASSERT_TRUE(m.bDrag);
    // At 16 % a frame, 0.84 of the gap remains each time. After some 94 frames less than a
    // millionth is left, so the next step is measured from rest.
    world.Advance(1.5f);  // it settles where it is held from the finger
    const Vector3 before = m.transform().position();
    world.DragTo(grab + Vector2{-200, 0}, 0.016f);
    const Vector3 after = m.transform().position();
    // The finger moved another 100 screen pixels, which is 1.0 in world units here, and one frame
    // covers 0.16 of it.
    EXPECT_NEAR(after.x - before.x, -1.0f * 0.16f, 1e-3f);

    // This holds the finger far above the limit, and two seconds let the machine climb as far as
    // it may.
    world.DragTo({grab.x, 1250}, 0.3f);
    world.Advance(2);
    EXPECT_NEAR(m.transform().position().y, TattooMachine::kMaxHeight, 1e-4f);
    world.Release();
}

TEST(TattooMachine, TheNeedleInksThePixelUnderIt) {
    struct Case {
        Vector3 local;
        int x, y;
    };
    // Local coordinates start at the image's centre: 128 is added, the fraction dropped and the
    // result held within 0 to 255. So 127.9 gives 255.9 and pixel 255, -0.5 gives 127, and -130
    // would give -2 and is held at 0.
    for (const Case& c : {Case{{-130, 40, 0}, 0, 168}, Case{{127.9f, 0, 0}, 255, 128}, Case{{0, 0, 0}, 128, 128},
                          Case{{-0.5f, -0.5f, 0}, 127, 127}, Case{{300, -300, 0}, 255, 0}}) {
        const TattooMachine::Pixel p = TattooMachine::StencilPixelAt(c.local);
        EXPECT_EQ(p.x, c.x) << c.local.x;
        EXPECT_EQ(p.y, c.y) << c.local.y;
    }
}

TEST(TattooMachine, BlocksAreClippedAtTheEdgesAndReadTheBrushAtTheirOwnIndex) {
    {
    // The inner block ends this world before the second one is built, so two game worlds never
    // live side by side.
    FirstPassWorld world;
    // 65536 is 256 * 256: with each pixel part of the stencil, a pixel that stays untraced was
    // missed by the brush and not by the design.
    world.StencilOf(65536);
    TattooMachine& m = world.machine();
    std::fill(m.bBrushAlpha.begin(), m.bBrushAlpha.end(), true);  // a square brush
    // Near the left edge: columns 0..33; near the right: 216..254, never column 255.
    m.DrawTattoo(10, 128);
    EXPECT_TRUE(world.Traced(0, 128));
    EXPECT_TRUE(world.Traced(33, 128));
    EXPECT_FALSE(world.Traced(34, 128));
    m.DrawTattoo(240, 128);
    EXPECT_FALSE(world.Traced(215, 128));
    EXPECT_TRUE(world.Traced(216, 128));
    EXPECT_TRUE(world.Traced(254, 128));
    EXPECT_FALSE(world.Traced(255, 128));
    }

    // A brush that inks only its first row: a block 34 wide reads it across its first row
    // and into the start of its second.
    FirstPassWorld shifted;
    shifted.StencilOf(65536);
    TattooMachine& n = shifted.machine();
    std::fill(n.bBrushAlpha.begin(), n.bBrushAlpha.end(), false);
    std::fill(n.bBrushAlpha.begin(), n.bBrushAlpha.begin() + 48, true);
    // The clipped block takes brush entries in sequence, 34 to a row. Row 76, which is 100 - 24,
    // uses entries 0 to 33. Row 77 uses 34 to 67, of which 34 to 47 are set, so 14 pixels are
    // inked. Row 78 starts at entry 68 and gets none.
    n.DrawTattoo(10, 100);
    for (int x = 0; x < 34; ++x) EXPECT_TRUE(shifted.Traced(x, 76)) << x;
    for (int x = 0; x < 14; ++x) EXPECT_TRUE(shifted.Traced(x, 77)) << x;
    EXPECT_FALSE(shifted.Traced(14, 77));
    EXPECT_FALSE(shifted.Traced(0, 78));
}

TEST(TattooMachine, APixelIsInkedOnce) {
    FirstPassWorld world;
    world.StencilOf(65536);
    Texture2D& tex = *world.salon().stencil->texture;
    // Lowered after StencilOf has counted the pixel, so it is still part of the stencil and the
    // stroke has a visible change to make.
    tex.rawData()[(128 * 256 + 128) * 4 + 3] = 40;
    world.machine().DrawTattoo(128, 128);
    EXPECT_EQ(tex.GetRawTextureData()[(128 * 256 + 128) * 4 + 3], 100);
    world.machine().DrawTattoo(128, 128);
    // Shifted by two pixels, this block covers the same pixel with another part of the brush, and
    // the pixel still must not change.
    world.machine().DrawTattoo(130, 126);
    EXPECT_EQ(tex.GetRawTextureData()[(128 * 256 + 128) * 4 + 3], 100);
}

TEST(TattooMachine, ThePassEndsBelowOneInAThousandUntraced) {
    FirstPassWorld world;
    world.StencilOf(10000);
    TattooMachine& m = world.machine();
    ASSERT_EQ(m.startStenicilDrawPoints, 10000);
    // One thousandth of 10000 is 10, so the pass needs 9990 pixels traced, and 9000 of them fill
    // the bar to about 0.90.
    world.LeaveUntraced(1000);
    m.TestFirstPassTextureProgress();
    EXPECT_NEAR(world.salon().progressBar->Value, 9000.f / 9990, 1e-5f) << "the share of the work that ends the pass";
    // With 10 left the share is 9990 / 9990, a full bar, yet the pass ends only below 10. The bar
    // is therefore held at its own upper value until then.
    world.LeaveUntraced(10);
    m.TestFirstPassTextureProgress();
    EXPECT_EQ(world.salon().progressBar->Value, TattooMachine::kBarBeforeTheEnd) << "never full while the pass goes on";
    EXPECT_TRUE(m.bEnableDrag);
    world.LeaveUntraced(9);
    m.TestFirstPassTextureProgress();
    EXPECT_EQ(world.salon().progressBar->Value, 1);
    EXPECT_FALSE(m.bEnableDrag);
    EXPECT_FALSE(m.gameObject().activeSelf()) << "the machine makes way for the cotton";
    EXPECT_TRUE(world.salon().ButtonsHolderAnim2->gameObject().activeSelf());
}

TEST(TattooMachine, FiveBloodStagesGiveFourDrops) {
    FirstPassWorld world;
    world.StencilOf(10000);
    TattooMachine& m = world.machine();
    // The stage count, the drop slots and the step are normally drawn at random and have to agree:
    // 10000 pixels over 5 stages make a step of 2000.
    m.bloodDropsRandomCount = 5;
    m.animBloodDrops.assign(5, {});
    m.bloodCreateStep = 2000;
    std::vector<int> dropsAt;
    for (int left = 10000; left >= 0; left -= 250) {
        world.LeaveUntraced(left);
        const int before = m.bloodDropsCount;
        m.TestFirstPassTextureProgress();
        if (m.bloodDropsCount > before) dropsAt.push_back(left);
    }
    // A drop needs more than a whole step traced. At 8000 left exactly 2000 are traced and nothing
    // appears; at 7750 it is 2250. The fifth would need more than 10000, which cannot happen.
    EXPECT_EQ(dropsAt, (std::vector<int>{7750, 5750, 3750, 1750}));
    EXPECT_EQ(m.BloodHolder->childCount(), 4);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(m.animBloodDrops[k]);
}

TEST(TattooMachine, TheFirstPassDrawsItsBloodStages) {
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        gametest::GameWorld::Options options = gametest::FreshOptions();
        // The seed must be in the options before the world is built, since the number of stages is
        // already drawn when the constructor returns.
        options.seed = seed;
        FirstPassWorld world(options);
        const TattooMachine& m = world.machine();
        EXPECT_GE(m.bloodDropsRandomCount, 5);
        EXPECT_LE(m.bloodDropsRandomCount, 10);
        // This is an integer division, so a remainder is dropped: 10000 pixels in 6 stages would
        // give 1666.
        EXPECT_EQ(m.bloodCreateStep, m.startStenicilDrawPoints / m.bloodDropsRandomCount);
    }
}

TEST(TattooMachine, RegainingTheFocusEndsTheDrag) {
    FirstPassWorld world;
    TattooMachine& m = world.machine();
    const Vector2 grab = world.ScreenPointOf(m.gameObject());
    world.Press(grab);
    world.DragTo(grab + Vector2{-40, 40}, 0.1f);
    ASSERT_TRUE(m.bDrag);
    EXPECT_TRUE(m.IsInvoking("TestFirstPassTextureProgress"));
    // The finger is not lifted at any point, so the end of the drag comes from the focus change
    // alone. The repeating progress test has to stop with it.
    world.LoseFocus();
    world.GainFocus();
    EXPECT_FALSE(m.bDrag);
    EXPECT_FALSE(m.IsInvoking("TestFirstPassTextureProgress"));
    const Vector3 left = m.transform().position();
    world.Advance(0.3f);
    EXPECT_EQ(m.transform().position(), left) << "the machine stays where the drag ended";
    // The next touch starts a new drag.
    const Vector2 again = world.ScreenPointOf(m.gameObject());
    world.Press(again);
    world.DragTo(again + Vector2{-40, 0}, 0.1f);
    EXPECT_TRUE(m.bDrag);
    world.Release();
}

TEST(TattooMachine, ColouringSwitchesDrawingOnAndParksTheNeedle) {
    SalonTools world;
    ASSERT_TRUE(world.ColourFromStencil(0));
    // This world is not a FirstPassWorld, so the short drag threshold has to be set here as well.
    EventSystem::current()->pixelDragThreshold = 1;
    TattooMachine& m = world.machine();
    EXPECT_FALSE(world.salon().paintEngine->drawEnabled);
    const Vector2 grab = world.ScreenPointOf(m.gameObject());
    world.Press(grab);
    world.DragTo(grab + Vector2{-40, 0}, 0.1f);
    EXPECT_TRUE(world.salon().paintEngine->drawEnabled);
    EXPECT_EQ(m.TestPointNeedle->localPosition, m.TestPointNeedle_StartPosition);
    world.Release();
    // Parked this far away, the needle is over no pixel of the canvas between strokes.
    EXPECT_EQ(m.TestPointNeedle->localPosition, (Vector3{10000, 10000, 0}));
    // Back at the tip for the next stroke.
    world.Press(world.ScreenPointOf(m.gameObject()));
    world.DragTo(world.ScreenPointOf(m.gameObject()) + Vector2{-40, 0}, 0.1f);
    EXPECT_EQ(m.TestPointNeedle->localPosition, m.TestPointNeedle_StartPosition);
    world.Release();
}

}  // namespace
