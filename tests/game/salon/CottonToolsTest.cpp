// The tool bar's cotton pad, fluid cotton, cream and cloth, their reach and their
// fly-back, and the drag lock they share.
#include <gtest/gtest.h>

#include "SalonTools.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/salon/TattooRemoval.h"

using namespace engine;
using salontest::SalonTools;

namespace {

// The first pass done: the tool bar is up with the blood cotton.
struct ToolWorld : SalonTools {
    // Calls the salon's steps directly in place of rubbing, peeling and tracing, keeping their
    // order: each phase must be reached before the next call. The checks are EXPECT because ASSERT
    // returns from the function, which a constructor does not allow.
    ToolWorld() {
        EXPECT_TRUE(ChooseDesign(0));
        salon().StencilPelledOff();
        EXPECT_TRUE(AdvanceUntil([&] { return salon().phase() == SalonPhase::FirstPass; }, 3));
        salon().EraseBloodPhase();
        Advance(0.8f);  // the bar slides in; the tools find the controller
        // With a threshold of one pixel, a drag begins at the first move.
        EventSystem::current()->pixelDragThreshold = 1;
    }
    // Takes the salon into removal phase `phase` (the fluid cotton's, or the cream's and
    // cloth's) as the erase button and the tools' reports do, with every removal tool shown.
    void Removal(SalonPhase phase) {
        TattooSalonGameplay& s = salon();
        s.ButtonEraseTattooClicked();
        Advance(3.3f);  // under the cover and out again, input back
        if (phase == SalonPhase::Erased) {
            s.Report(SalonEvent::FluidSoaked);
            // Needs the fluid reported first; with no ink on the skin the test then passes at once
            // and the phase becomes Erased.
            s.removal->TestErasedTattoo();  // nothing was coloured: no ink left
        }
        EXPECT_EQ(s.phase(), phase);
        s.ButtonsHolderAnim2->SetBool("bShow", true);
        Transform& bar = salon().ButtonsHolderAnim2->transform();
        // Shows children 1 to 3 and hides child 4; child 0 is left as it is.
        for (int child = 1; child <= 4; ++child) bar.GetChild(child)->gameObject().SetActive(child < 4);
        salon().TattooRemoveFluid->gameObject().SetActive(true);
        Advance(0.6f);
    }
};

TEST(CottonTools, TheBloodCottonWipesWhereItReachesAndStartsTheColouring) {
    ToolWorld world;
    // Taken as a reference now, since the tool leaves its button while it is dragged and is looked
    // up by that button.
    Cotton_RemoveTattoo& cotton = world.Tool("ButtonBloodCotton");
    // Round the hint hand, which reaches too, to two world units above the tattoo.
    world.Press(world.ScreenPointOf(cotton.gameObject()));
    // Goes up along the left edge and comes in from above, so that the pad is not brought within
    // reach too early.
    world.DragTo({40, world.Tattoo().y + 200}, 0.4f);
    world.DragTo(world.Tattoo() + Vector2{0, 200}, 0.4f);
    world.Advance(0.4f);
    EXPECT_FALSE(cotton.bFinished) << "two world units away is out of reach";
    // At 100 pixels to a world unit, this is 0.3 units from the tattoo, where the stop before was
    // 2 units away.
    world.DragTo(world.Tattoo() + Vector2{0, 30}, 0.3f);
    world.Advance(0.5f);
    EXPECT_TRUE(cotton.bFinished);
    EXPECT_FALSE(Cotton_RemoveTattoo::bEnableDrag) << "no tool while the pad wipes";
    world.Release();
    ASSERT_TRUE(world.AdvanceUntil([&] { return world.salon().phase() == SalonPhase::PreparingColour; }, 3));
    // The lock is static and shared by the tools, so the finished pad has to release it or no
    // other tool could be dragged.
    EXPECT_TRUE(Cotton_RemoveTattoo::bEnableDrag);
    EXPECT_EQ(cotton.transform().parent()->gameObject().name, "ButtonBloodCotton") << "back on its button";
    EXPECT_TRUE(world.AdvanceUntil([&] { return world.salon().phase() == SalonPhase::Colouring; }, 3));
}

TEST(CottonTools, BloodFadesUnderTheCottonAndItsHolderGoesThreeSecondsLater) {
    ToolWorld world;
    TattooMachine& m = world.machine();
    for (int k = 0; k < 3; ++k) {
        SceneObject& drop = World::Instantiate(m.BloodPref, m.BloodHolder.Get());
        m.animBloodDrops[static_cast<size_t>(k)] = drop.GetComponent<Animator>();
    }
    // The count must match the slots filled above, as the drops are made by hand here and not by
    // the machine.
    m.bloodDropsCount = 3;
    m.HideBlood();
    world.Frames(1);
    EXPECT_EQ(m.animBloodDrops[0]->GetCurrentAnimatorStateInfo(0).IsName("hide"), true);
    // The waits straddle three seconds: with the single frame before it, 2.9 s falls just short,
    // and another 0.2 s goes past.
    world.Advance(2.9f);
    EXPECT_TRUE(m.BloodHolder);
    world.Advance(0.2f);
    EXPECT_FALSE(m.BloodHolder);
}

TEST(CottonTools, AToolLetGoAwayFromTheTattooFliesBackAndCanBeTakenAgain) {
    ToolWorld world;
    Cotton_RemoveTattoo& cotton = world.Tool("ButtonBloodCotton");
    const Vector3 rest = cotton.transform().position();
    world.DragToolTo("ButtonBloodCotton", {600, 1000}, 0.2f);
    world.Release();
    EXPECT_FALSE(Cotton_RemoveTattoo::bEnableDrag) << "locked while it flies";
    // Measured after the release, because the length of the flight depends on where the tool was
    // let go. The wait below is a 0.25 s delay, the distance over the speed, and 0.1 s to spare.
    const float dist = Vector3::Distance(cotton.transform().position(), rest);
    world.Advance(0.25f + dist / Cotton_RemoveTattoo::kFlySpeed + 0.1f);
    EXPECT_LT(Vector3::Distance(cotton.transform().position(), rest), 1e-3f);
    EXPECT_TRUE(Cotton_RemoveTattoo::bEnableDrag);
    EXPECT_FALSE(cotton.dragItem->gameObject().activeSelf());
    EXPECT_TRUE(cotton.icon->gameObject().activeSelf());
    // A second drag proves that the flight left the tool usable and not merely back in its place.
    world.DragToolTo("ButtonBloodCotton", world.Tattoo(), 0.3f);
    EXPECT_TRUE(cotton.bFinished);
    world.Release();
}

TEST(CottonTools, RegainingTheFocusMidDragSendsTheToolBack) {
    ToolWorld world;
    Cotton_RemoveTattoo& cotton = world.Tool("ButtonBloodCotton");
    world.DragToolTo("ButtonBloodCotton", {600, 1000}, 0.2f);
    ASSERT_TRUE(cotton.bDrag);
    // The finger is never lifted, so the return must come from the focus change and not from a
    // release.
    world.LoseFocus();
    world.GainFocus();
    EXPECT_FALSE(cotton.bDrag);
    // The repeating distance test has to stop with the drag, or a tool on its way back could still
    // finish its work.
    EXPECT_FALSE(cotton.IsInvoking("TestDistance"));
    world.Advance(1.5f);
    EXPECT_EQ(cotton.transform().parent()->gameObject().name, "ButtonBloodCotton");
    EXPECT_TRUE(cotton.icon->gameObject().activeSelf());
    EXPECT_FALSE(cotton.bFinished);
    EXPECT_TRUE(Cotton_RemoveTattoo::bEnableDrag);
}

TEST(CottonTools, TheFluidCottonSoaksThenFillsThreeHundredthsPerMovingTest) {
    ToolWorld world;
    world.Removal(SalonPhase::RemovalStarted);
    Cotton_RemoveTattoo& fluid = world.Tool("ButtonFluidCotton");
    // A tap is enough to start the soak; the drag lock is held until the soak ends.
    world.Tap(world.ScreenPointOf(world.ToolObject("ButtonFluidCotton")));
    EXPECT_FALSE(Cotton_RemoveTattoo::bEnableDrag) << "soaking";
    world.Advance(1.2f);
    EXPECT_TRUE(fluid.bCottonEnabled);
    EXPECT_TRUE(Cotton_RemoveTattoo::bEnableDrag);
    EXPECT_TRUE(fluid.icon->transform().GetChild(0)->gameObject().GetComponent<Image>()->enabled()) << "the soaked look";

    world.DragToolTo(fluid, world.Tattoo(), 1.0f);
    const float second = world.salon().progressBar->Value;
    // Ten tests of 0.03 make 0.3 in the second. The tolerance allows for about two tests more or
    // fewer.
    EXPECT_NEAR(second, 0.3f, 0.07f) << "about ten moving tests a second";
    // The fluid's opacity follows the bar, so the skin shows the same progress.
    EXPECT_NEAR(world.salon().TattooRemoveFluid->gameObject().GetComponent<Image>()->color.a, second, 1e-4f);
    // A bar filled by 0.03 at a time needs 34 tests, about 3.4 s at ten a second, well inside the
    // limit of 6 s.
    ASSERT_TRUE(world.AdvanceUntil(
        [&] {
            // The finger goes 6 pixels out and back, because only a test that finds the pad moving
            // adds to the bar.
            world.DragTo(world.Tattoo() + Vector2{world.elapsed() > 0 ? 6.f : 0.f, 0}, 1.f / 60);
            world.DragTo(world.Tattoo(), 1.f / 60);
            return fluid.bFinished;
        },
        6));
    EXPECT_GE(world.elapsed(), 3.4f);
    world.Release();
}

// The order matters: the cloth gives nothing to drag until the cream is on, and the hint hand
// points to the cream instead.
TEST(CottonTools, TheCreamSnapsOnAndTheClothRubsItIn) {
    ToolWorld world;
    world.Removal(SalonPhase::Erased);
    // The cloth first: while it is held the hand points at the cream.
    world.Press(world.ScreenPointOf(world.ToolObject("ButtonCloth")));
    EXPECT_TRUE(world.salon().animTutorial->GetCurrentAnimatorStateInfo(0).IsName("HandPointer"));
    EXPECT_FALSE(world.Tool("ButtonCloth").dragItem->gameObject().activeSelf());
    world.Release();
    world.Advance(0.3f);

    Cotton_RemoveTattoo& cream = world.Tool("ButtonCream");
    world.DragToolTo("ButtonCream", world.Tattoo(), 0.2f);
    world.Release();
    // One touch of the tattoo is enough for the cream. Unlike the cotton let go away from the
    // tattoo, it needs no flight back, so no time passes before these checks.
    EXPECT_TRUE(cream.bFinished);
    EXPECT_EQ(world.salon().phase(), SalonPhase::CreamOn);
    EXPECT_EQ(cream.transform().parent()->gameObject().name, "ButtonCream") << "back on its button at once";
    EXPECT_TRUE(cream.icon->gameObject().activeSelf());
    EXPECT_FALSE(cream.dragItem->gameObject().activeSelf());

    Cotton_RemoveTattoo& cloth = world.Tool("ButtonCloth");
    world.DragToolTo("ButtonCloth", world.Tattoo(), 0.5f);
    EXPECT_GT(world.salon().progressBar->Value, 0.05f);
    ASSERT_TRUE(world.AdvanceUntil(
        [&] {
            // The cloth is kept moving in the same small strokes as the fluid cotton until its bar
            // is full.
            world.DragTo(world.Tattoo() + Vector2{6, 0}, 1.f / 60);
            world.DragTo(world.Tattoo(), 1.f / 60);
            return cloth.bFinished;
        },
        6));
    EXPECT_EQ(world.salon().phase(), SalonPhase::RemovalDone);
    EXPECT_TRUE(world.LogContains("KRAJ: upali dugme"));
    world.Release();
}

// The lock is static and outlives the scene. A soak cut short never gets to release it, so the
// next salon must do so as it starts.
TEST(CottonTools, ASalonStartFreesTheToolsASoakingPadLeftLocked) {
    {
        ToolWorld world;
        world.Removal(SalonPhase::RemovalStarted);
        world.Tap(world.ScreenPointOf(world.ToolObject("ButtonFluidCotton")));
        ASSERT_FALSE(Cotton_RemoveTattoo::bEnableDrag);
        // Loaded in the same world, straight after the tap, so the soak has had no time to end by
        // itself.
        world.LoadScene("TattooSalon");
        world.Advance(1.6f);
        EXPECT_TRUE(Cotton_RemoveTattoo::bEnableDrag);
    }
}

}  // namespace
