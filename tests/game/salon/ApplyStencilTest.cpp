// Rubbing the stencil paper on and peeling it off from its corner.
#include <gtest/gtest.h>

#include "SalonTools.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"

using namespace engine;
using salontest::SalonTools;

namespace {

struct PaperWorld : SalonTools {
    PaperWorld() {
        EXPECT_TRUE(ChooseDesign(0));
        Tap(Paper());  // the controller takes the first touch: phase 2
        // Drags begin at the first move, where the finger went down (the design strip
        // sets a threshold of several millimetres for its own sake).
        EventSystem::current()->pixelDragThreshold = 1;
    }
    // Where the peel aims: twice the finger's way since the drag began.
    float PeelTarget(Vector2 finger) const {
        const Vector3 begin = salon().TutorialPositions[1]->position() - paper().diffPos;
        const Vector3 now = Camera::main()->ScreenToWorldPoint({finger.x, finger.y, 0});
        return 2 * Vector2::Distance({begin.x, begin.y}, {now.x, now.y});
    }
    ApplyStencil& paper() const { return *salon().animStencilPaper->gameObject().GetComponent<ApplyStencil>(); }
    float bar() const { return salon().progressBar->Value; }
    // The stencil applied and the press that starts the peel.
    void ReadyToPeel() {
        salon().StencilApplied();
        Tap(Paper());
        ASSERT_EQ(salon().phase(), SalonPhase::Peeling);
    }
    // One world unit is 100 screen pixels.
    Vector2 FromCorner(float dx, float dy) const { return Corner() + Vector2{dx * 100, dy * 100}; }
};

TEST(ApplyStencil, PressesAddAHundredthAndOnlyADragOverThePaperApplies) {
    PaperWorld world;
    ASSERT_EQ(world.salon().phase(), SalonPhase::Touched);
    world.Tap(world.Paper());
    EXPECT_FLOAT_EQ(world.bar(), 0.01f);
    EXPECT_EQ(world.salon().phase(), SalonPhase::Pressing);
    EXPECT_TRUE(world.LogContains("APPLY"));
    for (int k = 0; k < 100; ++k) world.Tap(world.Paper());
    EXPECT_FLOAT_EQ(world.bar(), 1);
    EXPECT_EQ(world.salon().phase(), SalonPhase::Pressing) << "a full bar waits for a drag";
    world.Press(world.Paper());
    world.DragTo(world.Paper() + Vector2{80, 0}, 0.2f);
    EXPECT_EQ(world.salon().phase(), SalonPhase::Applied);
    world.Release();
}

TEST(ApplyStencil, RubbingAddsSevenTenthsASecondOnlyOverThePaper) {
    PaperWorld world;
    world.Tap(world.Paper());
    const Vector2 at = world.Paper();
    world.Press(at);
    world.DragTo(at + Vector2{100, 0}, 0.1f);  // past the drag threshold
    const float before = world.bar();
    for (int k = 0; k < 30; ++k) {
        world.DragTo(at + Vector2{-100, 0}, 1.f / 60);
        world.DragTo(at + Vector2{100, 0}, 1.f / 60);
    }
    EXPECT_NEAR(world.bar() - before, 0.7f, 0.03f);
    // Off the paper, on the room: nothing.
    world.DragTo({680, 900}, 0.2f);
    const float onPaper = world.bar();
    world.DragTo({680, 800}, 0.5f);
    world.DragTo({680, 900}, 0.5f);
    EXPECT_FLOAT_EQ(world.bar(), onPaper);
    world.Release();
}

TEST(ApplyStencil, APeelMustBeginNearTheCorner) {
    struct Case {
        float distance;
        bool peels;
    };
    for (const Case c : {Case{1.0f, true}, Case{1.05f, false}, Case{1.3f, false}, Case{0.2f, true}}) {
        PaperWorld world;
        world.ReadyToPeel();
        // Left of the corner; the drag's first move, up and left, takes it a hair further.
        world.Press(world.FromCorner(-c.distance, 0));
        world.DragTo(world.FromCorner(-c.distance - 0.01f, 0.01f), 1.f / 60);
        world.DragTo(world.FromCorner(-c.distance - 0.7f, 0.7f), 0.3f);
        EXPECT_EQ(world.paper().bPeelStencil || world.salon().phase() == SalonPhase::PeeledOff, c.peels) << "from " << c.distance;
        world.Release();
    }
}

TEST(ApplyStencil, ThePaperLiftsOnlyUpAndLeftAndComesOffPastFourTenths) {
    PaperWorld world;
    world.ReadyToPeel();
    ApplyStencil& paper = world.paper();
    world.Press(world.FromCorner(0, 0));
    world.DragTo(world.FromCorner(0.5f, -0.5f), 0.2f);  // right and down
    EXPECT_FLOAT_EQ(paper.animMagnitude, 0) << "the paper stays down";
    world.DragTo(world.FromCorner(-0.5f, 0.5f), 0.2f);
    // Held 0.5 left and up of the start: aims at 1.41, a frame-time share of the gap per event.
    const float lifted = paper.animMagnitude;
    EXPECT_GT(lifted, 0);
    EXPECT_LT(lifted, 0.4f);
    const Vector2 finger = world.FromCorner(-0.5f, 0.51f);
    world.DragTo(finger, 1.f / 60);
    EXPECT_NEAR(paper.animMagnitude, lifted + (world.PeelTarget(finger) - lifted) / 60, 0.001f);

    // Let go: it falls back, frame by frame.
    world.Release();
    const float held = paper.animMagnitude;
    world.Frames(1);
    EXPECT_NEAR(paper.animMagnitude, held * (1 - 5.f / 60), 0.002f);
    world.Advance(2);
    EXPECT_LT(paper.animMagnitude, 0.001f);

    world.Press(world.FromCorner(0, 0));
    world.DragTo(world.FromCorner(-0.6f, 0.6f), 0.1f);
    ASSERT_TRUE(world.AdvanceUntil(
        [&] {
            world.DragTo(world.FromCorner(-0.6f, 0.6f + world.elapsed() * 1e-3f), 1.f / 60);
            return world.salon().phase() != SalonPhase::Peeling;
        },
        3));
    EXPECT_EQ(world.salon().phase(), SalonPhase::PeeledOff);
    EXPECT_GT(paper.animMagnitude, 0.4f);
    EXPECT_FALSE(paper.bPeelStencil);
    EXPECT_EQ(paper.animStencilPaper->speed, 1) << "the rest of the peel plays by itself";
    world.Release();
    EXPECT_TRUE(world.AdvanceUntil([&] { return world.salon().phase() == SalonPhase::FirstPass; }, 3)) << "the machine comes";
}

}  // namespace
