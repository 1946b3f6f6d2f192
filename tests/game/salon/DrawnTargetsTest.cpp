// What the player sees is what they touch: the salon's gestures aimed at the drawn art,
// found from its rect on screen, never from the tools' inner points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SalonTools.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/salon/SalonLook.h"
#include "game/salon/TraceLeftovers.h"
#include "game/widgets/ProgressBar.h"

using namespace engine;
using salontest::SalonTools;

namespace {

Vector2 DrawnCentre(const SceneObject& art) { return Screen::Visible(RectTransformUtility::ScreenRectOf(art)).center(); }
Vector2 DrawnPoint(const SceneObject& art, Vector2 share) {
    const Rect r = RectTransformUtility::ScreenRectOf(art);
    return {r.x + r.width * share.x, r.y + r.height * share.y};
}

// The salon with the stencil peeled and the machine out, as a player reaches it.
struct Tracing : SalonTools {
    Tracing() {
        EXPECT_TRUE(ChooseDesign(0));
        EXPECT_TRUE(Rub());
        EXPECT_TRUE(Peel());
        EXPECT_TRUE(AdvanceUntil([&] { return salon().phase() == SalonPhase::FirstPass && machine().bEnableDrag; }, 4));
    }
    SceneObject& body() { return *Find("Canvas/TattooMachine/Body"); }
    Vector2 tip() { return DrawnPoint(body(), salon::kMachineTip); }
    // Where stencil pixel (x, y) is drawn.
    Vector2 pixel(int x, int y) {
        return DrawnPoint(salon().stencil->gameObject(), {(x + 0.5f) / 256, (y + 0.5f) / 256});
    }
    // Takes the machine by the middle of its drawn body; the finger stays down.
    void Take() {
        const Vector2 at = DrawnCentre(body());
        Press(at);
        DragTo(at + Vector2{-100, 0}, 0.2f);
        Advance(0.6f);  // it settles in the hand
    }
    // With the machine held, sweeps the drawn tip over the pixels `wanted`, band by band.
    void Sweep(const std::function<bool(int, int)>& wanted) {
        const Vector2 fromTip = Vector2(Input::mousePosition()) - tip();
        bool right = true;
        for (int y = 6; y < 256; y += 10) {
            int lo = 256, hi = -1;
            for (int row = std::max(0, y - 5); row < std::min(256, y + 5); ++row)
                for (int x = 0; x < 256; ++x)
                    if (wanted(x, row)) lo = std::min(lo, x), hi = std::max(hi, x);
            if (hi < 0) continue;
            const int from = right ? lo - 4 : hi + 4, to = right ? hi + 4 : lo - 4;
            DragTo(pixel(from, y) + fromTip, 0.25f);
            Advance(0.3f);
            DragTo(pixel(to, y) + fromTip, 0.2f + static_cast<float>(hi - lo) / 300);
            right = !right;
        }
        Advance(0.3f);
    }
    bool Stencil(int x, int y) { return machine().textureProgress[static_cast<size_t>(y) * 256 + x][0]; }
    bool Untraced(int x, int y) {
        const auto& cell = machine().textureProgress[static_cast<size_t>(y) * 256 + x];
        return cell[0] && !cell[1];
    }
};

// The peel starts from anywhere on the corner's drawn curl, with the drag threshold a
// phone has (the drag begins only well past the press), and lifts the paper as the finger
// goes up and to the left.
TEST(DrawnTargets, ThePeelStartsFromAnywhereOnTheDrawnCurl) {
    for (const Vector2 share : {Vector2{0.5f, 0.5f}, Vector2{0.1f, 0.9f}, Vector2{0.9f, 0.9f}, Vector2{0.1f, 0.1f},
                                Vector2{0.9f, 0.1f}}) {
        SalonTools world;
        ASSERT_TRUE(world.ChooseDesign(0));
        ASSERT_TRUE(world.Rub());
        world.Tap(world.Paper());  // the press that readies the peel
        ASSERT_EQ(world.salon().phase(), SalonPhase::Peeling);
        const Vector2 at = DrawnPoint(*world.Find("Canvas/StencilHolder/StencilPaper/Sheet/Curl"), share);
        world.Press(at);
        for (int k = 1; k <= 40 && world.salon().phase() == SalonPhase::Peeling; ++k)
            world.DragTo(at + Vector2{-5.f * k, 5.f * k}, 1.f / 30);
        world.Release();
        EXPECT_EQ(world.salon().phase(), SalonPhase::PeeledOff)
            << "pressed at " << share.x << "," << share.y << " of the drawn curl, " << at.x << "," << at.y;
    }
}

// A rubbing stroke counts wherever it began: one started on the skin beside the paper
// that sweeps across the drawn paper rubs the stencil on.
TEST(DrawnTargets, ARubStartedBesideThePaperRubsWhereItCrossesIt) {
    SalonTools world;
    ASSERT_TRUE(world.ChooseDesign(0));
    const Rect paper = RectTransformUtility::ScreenRectOf(*world.Find("Canvas/StencilHolder/StencilPaper/Sheet"));
    const float y = paper.y + paper.height / 2;
    const Vector2 left{paper.x - 40, y}, right{paper.x + paper.width + 40, y};
    world.Press(left);
    for (int k = 0; k < 12 && world.salon().phase() != SalonPhase::Applied; ++k) {
        world.DragTo(right + Vector2{0, k % 2 ? 60.f : -60.f}, 0.3f);
        world.DragTo(left, 0.3f);
    }
    world.Release();
    EXPECT_EQ(world.salon().phase(), SalonPhase::Applied) << "bar at " << world.salon().progressBar->Value;
}

// The removal's fluid cotton in the hand: a finger that stays down through the soak goes
// on with the pad, and a soaked pad is taken wherever it is drawn.
struct Soaking : SalonTools {
    Soaking() {
        EXPECT_TRUE(ColourFromStencil(6));
        TapObject("Canvas/ButtonEraseTattoo");
        EXPECT_TRUE(AdvanceUntil([&] { return Find("Canvas/Menus/BottomButtonsHolder/ButtonFluidCotton/Tool") != nullptr; }, 4));
        Advance(1.3f);  // input comes back, the bar is in and its tools know the salon
        fluid_ = &Tool("ButtonFluidCotton");
    }
    Cotton_RemoveTattoo* fluid_ = nullptr;  // taken up, it leaves its button
    Cotton_RemoveTattoo& fluid() { return *fluid_; }
    Vector2 bottle() { return DrawnCentre(*Find("Canvas/Menus/BottomButtonsHolder/ButtonFluidCotton/Icon")); }
    SceneObject& pad() { return fluid().dragItem->Find("Pad")->gameObject(); }
    // With the pad in the hand, works it over the drawn stencil for a second.
    float Work() {
        const Vector2 on = DrawnCentre(salon().stencil->gameObject());
        DragTo(on, 0.4f);
        for (float t = 0; t < 1; t += 2.f / 60) {
            DragTo(on + Vector2{8, 0}, 1.f / 60);
            DragTo(on, 1.f / 60);
        }
        const float bar = salon().progressBar->Value;
        Release();
        return bar;
    }
};

TEST(DrawnTargets, AFingerHeldThroughTheSoakGoesOnWithThePad) {
    Soaking world;
    const Vector2 bottle = world.bottle();
    world.Press(bottle);
    // The pad soaks in its bottle while the finger, still down, already sets off.
    world.DragTo(bottle + Vector2{40, 120}, 0.5f);
    world.Advance(0.8f);
    ASSERT_TRUE(world.fluid().bCottonEnabled);
    EXPECT_GT(world.Work(), 0.1f) << "no second press";
}

TEST(DrawnTargets, ASoakedPadIsTakenWhereverItIsDrawn) {
    for (const Vector2 share : {Vector2{0.5f, 0.5f}, Vector2{0.03f, 0.5f}, Vector2{0.97f, 0.5f}, Vector2{0.5f, 0.03f},
                                Vector2{0.5f, 0.97f}}) {
        Soaking world;
        world.Tap(world.bottle());
        world.Advance(1.3f);
        ASSERT_TRUE(world.fluid().bCottonEnabled);
        const Vector2 at = DrawnPoint(world.pad(), share);
        world.Press(at);
        EXPECT_GT(world.Work(), 0.1f) << "pressed at " << share.x << "," << share.y << " of the drawn pad, " << at.x << "," << at.y;
    }
}

// Tracing a player can finish: the needle tip is held clear of the finger, the bar is not
// full while anything is left, and what is left pulses once the tracing stalls, until
// every bit of it is traced.
TEST(DrawnTargets, TracingShowsWhatIsLeftAndTheBarFillsOnlyAtTheEnd) {
    Tracing world;
    world.Take();
    const Vector2 finger = Input::mousePosition();
    const Vector2 tip = world.tip();
    EXPECT_LT(tip.x, finger.x) << "the tip is up and to the left of the finger";
    EXPECT_GT(tip.y, finger.y);
    EXPECT_GT(Vector2::Distance(tip, finger), 60.f) << "the finger keeps off the skin round the tip";

    // Everything but the top of the design.
    world.Sweep([&](int x, int y) { return y < 190 && world.Stencil(x, y); });
    ASSERT_EQ(world.salon().phase(), SalonPhase::FirstPass);
    EXPECT_LT(world.salon().progressBar->Value, 1.f) << "not full while lines are left";
    SceneObject& overlay = *world.Find("Canvas/StencilHolder/Stencil/TraceLeftovers");
    const TraceLeftovers& leftovers = *overlay.GetComponent<TraceLeftovers>();
    EXPECT_FALSE(leftovers.showing());
    world.Advance(TraceLeftovers::kIdleSeconds + 0.2f);
    ASSERT_TRUE(leftovers.showing()) << "they pulse once the tracing stalls";
    if (const char* dir = std::getenv("SALON_SHOTS")) world.Screenshot(std::string(dir) + "/tracing-leftovers.png");
    const RawImage& drawn = *overlay.GetComponent<RawImage>();
    const float a = drawn.color.a;
    world.Advance(0.3f);
    EXPECT_NE(drawn.color.a, a) << "pulsing";
    const auto lit = drawn.texture->GetRawTextureData();
    int untraced = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            if (world.Untraced(x, y)) {
                ++untraced;
                EXPECT_EQ(lit[(static_cast<size_t>(y) * 256 + x) * 4 + 3], 255) << "untraced pixel " << x << "," << y;
            }
    ASSERT_GT(untraced, 0);

    // The player follows what pulses, as it is drawn.
    world.Sweep([&](int x, int y) { return lit[(static_cast<size_t>(y) * 256 + x) * 4 + 3] > 0; });
    world.Release();
    EXPECT_TRUE(world.AdvanceUntil([&] { return world.salon().phase() != SalonPhase::FirstPass || !world.machine().bEnableDrag; }, 2));
    EXPECT_EQ(world.salon().progressBar->Value, 1.f) << "full as the pass ends";
    world.Frames(2);
    EXPECT_FALSE(leftovers.showing());
}

}  // namespace
