// Tattoo removal: the erase button, the fluid cotton, the laser, the cream and the cloth,
// and what the erase button and Next do while it runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SalonTools.h"
#include "engine/anim/Animator.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "paint/Tintoro.h"

using namespace engine;
using salontest::SalonTools;

namespace {

constexpr int kDesign = 6;  // the butterfly
// Side of the square paint surface in pixels. Pixel index i lies at x = i % 256, y = i / 256, and
// its four bytes start at i * 4.
constexpr int kSide = 256;

// A salon in its colouring, with the tools of removal played by pointer events.
struct RemovalWorld : SalonTools {
    // The check here is an EXPECT because a constructor cannot return out of an ASSERT. The drag
    // threshold of one pixel lets the small steps of a played drag count as a drag.
    RemovalWorld() {
        EXPECT_TRUE(ColourFromStencil(kDesign));
        EventSystem::current()->pixelDragThreshold = 1;
    }
    Tintoro::Tintoro& paint() const { return *salon().paintEngine; }
    // False for a missing tool as well as for one hidden by itself or by a parent, so a misspelt
    // button name also reads as not offered.
    bool ToolOffered(const char* button) const {
        const Transform* tool = salon().ButtonsHolderAnim2->transform().Find(std::string(button) + "/Tool");
        return tool && tool->gameObject().activeInHierarchy();
    }
    // Without the environment variable nothing is written, so no test depends on the pictures.
    void Shot(const char* name) {
        if (const char* dir = std::getenv("INKPARLOUR_SHOTS")) Screenshot(std::string(dir) + "/removal_" + name + ".png");
    }

    // Presses the erase button and waits for the cover to open on the fluid cotton.
    bool StartRemoval() {
        TapObject("Canvas/ButtonEraseTattoo");
        // A timeout comes back as false instead of failing here, so the caller's ASSERT_TRUE can
        // stop its own test.
        if (!AdvanceUntil([&] { return ToolOffered("ButtonFluidCotton"); }, 3)) return false;
        Advance(1.3f);  // input comes back, the bar is in and its tools know the salon
        return salon().phase() == SalonPhase::RemovalStarted;
    }
    // Soaks the fluid cotton in its bottle and works it over the tattoo until it is done.
    bool Soak(const char* shot = nullptr) {
        Cotton_RemoveTattoo& fluid = Tool("ButtonFluidCotton");
        Tap(ScreenPointOf(fluid.gameObject()));
        Advance(1.2f);
        DragToolTo(fluid, Tattoo(), 0.3f);
        if (shot) {
            // Stops with the bar a little past 0.6 so the picture shows the work under way; the
            // result is dropped because the rub below carries on to the end.
            RubUntil([&] { return salon().progressBar->Value > 0.6f; }, 3);
            Shot(shot);
        }
        // Kept in a variable so the pointer is released even when the rub runs out of time; the
        // wait for the laser phase is then skipped.
        const bool done = RubUntil([&] { return fluid.bFinished; }, 6);
        Release();
        return done && AdvanceUntil([&] { return salon().phase() == SalonPhase::Laser; }, 2);
    }
    // Sweeps the laser over the tattoo until the ink is gone.
    bool Laser() {
        Advance(0.3f);
        // The phase is looked at before each pass, so the sweeping stops once a pass has taken
        // enough ink, and gives up after four.
        for (int pass = 0; pass < 4 && salon().phase() == SalonPhase::Laser; ++pass) Colour(0.5f);
        return salon().phase() == SalonPhase::Erased;
    }
    // The cream needs no rubbing: carrying it to the tattoo and letting go is enough, and the
    // phase must have moved by then without further waiting.
    bool Cream() {
        Advance(0.8f);  // the bar slides in; cream and cloth find the controller
        DragToolTo("ButtonCream", Tattoo(), 0.2f);
        Release();
        return salon().phase() == SalonPhase::CreamOn;
    }
    // Succeeds after the cream only, and needs the bar back in place, so the caller lets time pass
    // between the two.
    bool Cloth() {
        Cotton_RemoveTattoo& cloth = Tool("ButtonCloth");
        DragToolTo(cloth, Tattoo(), 0.3f);
        const bool done = RubUntil([&] { return cloth.bFinished; }, 6);
        Release();
        return done && salon().phase() == SalonPhase::RemovalDone;
    }
    // Every surface pixel's red byte set to `red`, and the first `inked` after pixel 0 to 200.
    void FillSurface(uint8_t red, int inked) {
        // A reference into the live surface, so the erased test reads what is written here. Green,
        // blue and alpha keep their values.
        std::vector<uint8_t>& px = paint().pixels;
        for (size_t i = 0; i < px.size(); i += 4) px[i] = red;
        // Starts at 1 because the ink count skips pixel 0. With `red` at 15 or less exactly
        // `inked` pixels count: FillSurface(15, 149) leaves 149.
        for (int k = 1; k <= inked; ++k) px[static_cast<size_t>(k) * 4] = 200;
    }
    // Pixel index of a design pixel that is not black, and of one outside the lock area.
    int LockedPixel() const {
        // Scans row by row and returns the first pixel with x and y from 61 to 195 whose lock byte
        // is 0, that is, one outside the lock area; -1 when there is none.
        for (int i = 0; i < kSide * kSide; ++i) {
            const int x = i % kSide, y = i / kSide;
            if (x > 60 && x < 196 && y > 60 && y < 196 && paint().lockMaskPixels[static_cast<size_t>(i) * 4] == 0) return i;
        }
        return -1;
    }
};

TEST(TattooRemoval, InkLeftIsRedAboveFifteenFromTheSecondPixelOn) {
    struct Case {
        const char* what;
        // RGBA bytes, four to a pixel. In the first case pixel 1 has red 16 and counts while pixel
        // 2 has red 15 and does not, so one is left. The last case shows that alpha is not looked
        // at.
        std::vector<uint8_t> pixels;
        int left;
    };
    const std::vector<Case> cases = {
        {"red 16 counts, 15 does not", {0, 0, 0, 0, 16, 0, 0, 255, 15, 0, 0, 255}, 1},
        {"pixel 0 is skipped", {255, 0, 0, 255, 0, 0, 0, 0}, 0},
        {"pure blue and black are erased", {0, 0, 0, 0, 0, 0, 255, 255, 0, 0, 0, 255}, 0},
        {"transparent red remains", {0, 0, 0, 0, 255, 0, 0, 0}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(TattooRemoval::InkPixelsLeft(c.pixels), c.left) << c.what;
}

TEST(TattooRemoval, TheEraseButtonCoversMergesTheDetailsAndOffersTheFluidCotton) {
    RemovalWorld world;
    TattooSalonGameplay& salon = world.salon();
    // Taken before the press, because the details are about to be merged into the surface and the
    // stencil switched off.
    const auto details = salon.stencil->texture->GetRawTextureData();
    // Holds byte offsets, not pixel indices, so the same value finds the red byte of that pixel in
    // the surface.
    std::vector<size_t> black;  // detail pixels drawn over the ink
    for (size_t i = 0; i < details.size(); i += 4)
        if (details[i + 3] > 150) black.push_back(i);
    // With no detail pixels the merge check below would pass as 0 == 0.
    ASSERT_FALSE(black.empty());

    world.TapObject("Canvas/ButtonEraseTattoo");
    // The phase, the started flag and the stop on drawing must change with the tap itself, before
    // the cover opens and a tool is on offer.
    EXPECT_EQ(salon.phase(), SalonPhase::RemovalStarted);
    EXPECT_TRUE(salon.removal->started());
    EXPECT_FALSE(world.paint().drawEnabled);
    ASSERT_TRUE(world.AdvanceUntil([&] { return world.ToolOffered("ButtonFluidCotton"); }, 3));
    EXPECT_GE(world.elapsed(), 1.9f) << "the tools come a second after the merge";
    EXPECT_FALSE(salon.tattooMachine->gameObject().activeSelf());
    EXPECT_FALSE(salon.stencil->enabled());
    // Counting first gives one failure with a total instead of one per pixel; a red byte of 90 or
    // less passes as a dark detail.
    int merged = 0;
    for (size_t i : black)
        if (world.paint().pixels[i] <= 90) ++merged;
    EXPECT_EQ(merged, static_cast<int>(black.size())) << "the details are in the surface now";
    EXPECT_FALSE(salon.ButtonEraseTattoo->gameObject().activeSelf());
    // activeSelf reads the child's own flag, so the two faces can be told apart while the button
    // above them is hidden.
    EXPECT_FALSE(salon.ButtonEraseTattoo->GetChild(0)->gameObject().activeSelf());
    EXPECT_TRUE(salon.ButtonEraseTattoo->GetChild(1)->gameObject().activeSelf()) << "the second face";
    for (const char* other : {"ButtonCream", "ButtonCloth", "ButtonBloodCotton"}) EXPECT_FALSE(world.ToolOffered(other)) << other;
    EXPECT_FALSE(world.Find("Canvas/Menus/InkButtonsHolder")) << "the ink strip is gone";
    EXPECT_TRUE(salon.ButtonNext->gameObject().activeSelf());
}

// Each step of removal moves on with its own tool only: time, the other tools and the
// laser's test outside its drag leave the phase where it is.
TEST(TattooRemoval, EveryPhaseWaitsForItsOwnTool) {
    RemovalWorld world;
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.StartRemoval());
    world.Advance(3);
    EXPECT_EQ(salon.phase(), SalonPhase::RemovalStarted);
    EXPECT_FALSE(salon.tattooMachine->gameObject().activeSelf()) << "no laser before the fluid";

    ASSERT_TRUE(world.Soak());
    EXPECT_TRUE(salon.tattooMachine->gameObject().activeSelf());
    // Either sign is enough: the tool may stay active in a bar that has been told to slide away.
    EXPECT_FALSE(world.ToolOffered("ButtonFluidCotton") && salon.ButtonsHolderAnim2->GetBool("bShow"))
        << "the bar goes while the laser works";
    // No red is left, so the erased test would pass if it ran. What holds the phase for the next
    // two seconds is that nobody drags the laser.
    world.FillSurface(0, 0);
    world.Advance(2);
    EXPECT_EQ(salon.phase(), SalonPhase::Laser) << "an erased surface ends the laser only once it is dragged";
    world.GrabMachine();
    EXPECT_EQ(salon.phase(), SalonPhase::Erased) << "the first test runs as the drag starts";
    world.Release();
    EXPECT_FALSE(salon.tattooMachine->gameObject().activeSelf());
    // The erased surface is hidden through its alpha.
    EXPECT_EQ(salon.paintEngine->gameObject().GetComponent<RawImage>()->color.a, 0.f);

    world.Advance(0.8f);
    world.Press(world.ScreenPointOf(world.ToolObject("ButtonCloth")));
    world.DragTo(world.Tattoo(), 0.4f);
    // The condition is never true, so the cloth is rubbed for the whole second before the phase is
    // checked.
    world.RubUntil([] { return false; }, 1);
    world.Release();
    EXPECT_EQ(salon.phase(), SalonPhase::Erased) << "the cloth waits for the cream";
    ASSERT_TRUE(world.Cream());
    world.Advance(2);
    EXPECT_EQ(salon.phase(), SalonPhase::CreamOn);
    ASSERT_TRUE(world.Cloth());
}

TEST(TattooRemoval, TheErasedTestNeedsFewerThanOneHundredFiftyInkPixels) {
    struct Case {
        int inked;
        bool pixelZeroRed;
        SalonPhase phase;
    };
    // One case on each side of the limit: 150 counted pixels keep the laser, 149 end it. The third
    // has 150 red pixels, but pixel 0 is not counted, so 149 remain and it ends too.
    for (const Case c : {Case{150, false, SalonPhase::Laser}, Case{149, false, SalonPhase::Erased},
                         Case{149, true, SalonPhase::Erased}}) {
        // A new salon for each case, since a case that reaches Erased has left the laser phase
        // behind.
        RemovalWorld world;
        TattooSalonGameplay& salon = world.salon();
        ASSERT_TRUE(world.StartRemoval());
        ASSERT_TRUE(world.Soak());
        // 15 is the highest red that does not count, so the background sits right at its own
        // limit.
        world.FillSurface(15, c.inked);
        if (c.pixelZeroRed) world.paint().pixels[0] = 255;
        // Called directly rather than through a drag, so the laser takes nothing from the counts
        // just filled in.
        salon.removal->TestErasedTattoo();
        EXPECT_EQ(salon.phase(), c.phase) << c.inked << " inked";
        EXPECT_EQ(salon.tattooMachine->gameObject().activeSelf(), c.phase == SalonPhase::Laser);
        if (c.phase == SalonPhase::Erased) {
            EXPECT_TRUE(world.ToolOffered("ButtonCream"));
            EXPECT_TRUE(world.ToolOffered("ButtonCloth"));
            EXPECT_FALSE(world.ToolOffered("ButtonFluidCotton"));
            EXPECT_EQ(salon.tattooMachine->transform().position(), (Vector3{-100, 100, 0}));
        }
    }
}

TEST(TattooRemoval, TheLaserErasesOutsideTheDesignAndTheBlackToo) {
    RemovalWorld world;
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.StartRemoval());
    ASSERT_TRUE(world.Soak());
    Tintoro::Tintoro& paint = world.paint();
    const int outside = world.LockedPixel();
    ASSERT_GE(outside, 0);
    // A white dab outside the lock area and a black one on the design's own pixel.
    const int seed = salon.images.tY() * kSide + salon.images.tX();
    for (int at : {outside, seed}) {
        const uint8_t v = at == outside ? 255 : 0;
        for (int c = 0; c < 3; ++c) paint.pixels[static_cast<size_t>(at) * 4 + c] = v;
        // Opaque, because the black dab's colour bytes are 0 already: its alpha dropping from 255
        // to 0 is the one sign that the laser erased it.
        paint.pixels[static_cast<size_t>(at) * 4 + 3] = 255;
    }
    for (int at : {outside, seed}) {
        const Vector2 offset = world.GrabMachine();
        EXPECT_TRUE(salon.tattooMachine->animLaser->GetCurrentAnimatorStateInfo(0).IsName("LaserOn"));
        // The finger goes to the target less the grab offset, so that the laser's working point,
        // not the finger, lands on the pixel.
        world.DragTo(world.StencilPixelOnScreen(at % kSide, at / kSide) - offset, 0.4f);
        world.Advance(0.8f);
        world.Release();
        EXPECT_TRUE(salon.tattooMachine->animLaser->GetCurrentAnimatorStateInfo(0).IsName("LaserOff"));
        for (int c = 0; c < 4; ++c) EXPECT_EQ(paint.pixels[static_cast<size_t>(at) * 4 + c], 0) << at << " byte " << c;
    }
    EXPECT_EQ(salon.phase(), SalonPhase::Laser) << "two dabs leave most of the ink";
}

// The last ink pulses once the laser stalls, as the tracing's leftovers do: every pixel the
// erased test still counts is lit, and the pulse goes with the ink.
TEST(TattooRemoval, TheLastInkPulsesOnceTheLaserStallsUntilItIsTaken) {
    RemovalWorld world;
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.StartRemoval());
    ASSERT_TRUE(world.Soak());
    world.Advance(0.6f);
    // The laser over the lower half of the design only.
    const auto sweep = [&](int from, int to) {
        const Vector2 offset = world.GrabMachine();
        // Rows lie 12 pixels apart, each swept from the left edge to the right. sweep(0, 128) ends
        // on row 120 and sweep(120, 256) starts there, so the two halves leave no gap.
        for (int y = from; y < to; y += 12) {
            world.DragTo(world.StencilPixelOnScreen(0, y) - offset, 0.2f);
            world.DragTo(world.StencilPixelOnScreen(255, y) - offset, 0.4f);
        }
        world.Release();
    };
    SceneObject* overlay = world.Find("Canvas/StencilHolder/Stencil/LaserLeftovers");
    ASSERT_NE(overlay, nullptr);
    // Held by reference, so the later checks see the overlay's current state.
    const RawImage& drawn = *overlay->GetComponent<RawImage>();
    EXPECT_FALSE(drawn.enabled()) << "not as the laser comes";
    sweep(0, 128);
    ASSERT_EQ(salon.phase(), SalonPhase::Laser);
    // With the laser released no ink goes for this long, which is what counts as a stall.
    world.Advance(2.2f);
    ASSERT_TRUE(drawn.enabled()) << "the laser stalled";
    world.Shot("laser_leftovers");
    // One sample proves nothing about a pulse, so the alpha is read again 0.3 seconds later and
    // must differ.
    const float a = drawn.color.a;
    world.Advance(0.3f);
    EXPECT_NE(drawn.color.a, a) << "pulsing";
    const auto lit = drawn.texture->GetRawTextureData();
    const std::vector<uint8_t>& ink = world.paint().pixels;
    int left = 0;
    // Starts at 1 and uses the same red limit as the erased test, so `left` is the number that
    // test would get. The check runs one way: ink must be lit, but lit pixels without ink are not
    // looked for.
    for (int i = 1; i < kSide * kSide; ++i)
        if (ink[static_cast<size_t>(i) * 4] > TattooRemoval::kInkRed) {
            ++left;
            EXPECT_EQ(lit[static_cast<size_t>(i) * 4 + 3], 255) << "ink pixel " << i % kSide << "," << i / kSide;
        }
    // Fits the phase still being Laser, and shows that the loop above had pixels to check.
    ASSERT_GE(left, TattooRemoval::kInkPixelsErased);
    sweep(120, 256);
    EXPECT_TRUE(world.AdvanceUntil([&] { return salon.phase() == SalonPhase::Erased; }, 2));
    // The overlay gets two frames to follow the change of phase.
    world.Frames(2);
    EXPECT_FALSE(drawn.enabled()) << "gone with the ink";
}

TEST(TattooRemoval, RegainingTheFocusMidLaserPutsItOut) {
    RemovalWorld world;
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.StartRemoval());
    ASSERT_TRUE(world.Soak());
    world.GrabMachine();
    // The erased test is scheduled while the laser is dragged, so a pending call shows that a drag
    // is running.
    ASSERT_TRUE(salon.removal->IsInvoking("TestErasedTattoo"));
    world.LoseFocus();
    world.GainFocus();
    TattooMachine& machine = world.machine();
    EXPECT_FALSE(machine.bDrag);
    EXPECT_FALSE(salon.removal->IsInvoking("TestErasedTattoo"));
    world.Frames(2);
    EXPECT_TRUE(machine.animLaser->GetCurrentAnimatorStateInfo(0).IsName("LaserOff"));
    // A copy, not a reference; comparing the surface with itself would prove nothing.
    const std::vector<uint8_t> before = world.paint().pixels;
    // No release has been played since the grab, so this moves a finger that is still down after
    // the focus came back.
    world.DragTo(world.Tattoo(), 0.5f);
    EXPECT_EQ(world.paint().pixels, before) << "the held finger erases nothing more";
    world.Release();
    world.GrabMachine();
    EXPECT_TRUE(salon.removal->IsInvoking("TestErasedTattoo")) << "the laser can be taken again";
    world.Release();
}

// Once removal has started the erase button starts the salon over for the same place;
// Next leaves with the place's slot emptied.
TEST(TattooRemoval, TheSecondEraseReloadsTheSalonAndNextEmptiesTheSlot) {
    enum class Leave { Erase, Next };
    struct Case {
        int phase;  // removal played up to it
        Leave leave;
    };
    // 10 is RemovalStarted, 11 Laser and 12 Erased. The steps below add up: a case of 12 starts
    // the removal, soaks the tattoo and then empties the surface.
    for (const Case c : {Case{10, Leave::Erase}, Case{11, Leave::Erase}, Case{10, Leave::Next}, Case{11, Leave::Next},
                         Case{12, Leave::Next}}) {
        RemovalWorld world;
        TattooSalonGameplay& salon = world.salon();
        // The slot must hold something beforehand, or finding it empty after Next would prove
        // nothing.
        GameData::UradjeneTetovaze[0] = salon.images.design();
        ASSERT_TRUE(world.StartRemoval());
        if (c.phase >= 11) {
            ASSERT_TRUE(world.Soak());
        }
        if (c.phase >= 12) {
            world.FillSurface(0, 0);
            // The erased test runs as the drag starts, so on an emptied surface a grab and a
            // release are enough.
            world.GrabMachine();
            world.Release();
            ASSERT_EQ(salon.phase(), SalonPhase::Erased);
        }
        // Cleared so that a name left by an earlier change of scene cannot satisfy the waits
        // below.
        LevelTransition::nextLevelName.clear();
        if (c.leave == Leave::Erase) {
            salon.ButtonEraseTattooClicked();  // the button itself is hidden until removal ends
            EXPECT_TRUE(world.AdvanceUntil([] { return LevelTransition::nextLevelName == "TattooSalon"; }, 2)) << c.phase;
        } else {
            world.TapObject("Canvas/ButtonNext");
            EXPECT_TRUE(world.AdvanceUntil([] { return LevelTransition::nextLevelName == "Select Place"; }, 2)) << c.phase;
            EXPECT_FALSE(GameData::UradjeneTetovaze[0]) << c.phase;
        }
    }
}

TEST(TattooRemoval, AWholeRemovalByTheFingerEndsOnTheStartOverFace) {
    RemovalWorld world;
    TattooSalonGameplay& salon = world.salon();
    world.Shot("0_colouring");
    ASSERT_TRUE(world.StartRemoval());
    world.Shot("1_fluid_offered");
    ASSERT_TRUE(world.Soak("1b_fluid_soaking")) << "phase " << PhaseNumber(salon.phase());
    world.Advance(0.6f);
    world.Shot("2_laser_ready");
    // A short stroke across the middle, made for the picture; Laser() then takes the rest of the
    // ink.
    const Vector2 offset = world.GrabMachine();
    world.DragTo(world.StencilPixelOnScreen(128, 128) - offset, 0.3f);
    world.DragTo(world.StencilPixelOnScreen(60, 128) - offset, 0.6f);
    world.Shot("3_laser_on");
    world.Release();
    ASSERT_TRUE(world.Laser()) << TattooRemoval::InkPixelsLeft(world.paint().pixels) << " ink pixels left";
    world.Advance(0.8f);
    world.Shot("4_cream_offered");
    ASSERT_TRUE(world.Cream());
    world.Shot("5_cream_on");
    world.Advance(0.6f);  // the bar comes back with the cloth
    // Played by hand instead of through Cloth(), so that a picture can be taken during the
    // rubbing.
    Cotton_RemoveTattoo& cloth = world.Tool("ButtonCloth");
    world.DragToolTo(cloth, world.Tattoo(), 0.6f);
    world.Shot("6_cloth_rubbing");
    ASSERT_TRUE(world.RubUntil([&] { return cloth.bFinished; }, 6));
    world.Release();
    EXPECT_EQ(salon.phase(), SalonPhase::RemovalDone);
    // The button comes back some time after the phase has changed, hence the wait.
    ASSERT_TRUE(world.AdvanceUntil([&] { return salon.ButtonEraseTattoo->gameObject().activeSelf(); }, 2));
    EXPECT_TRUE(salon.ButtonEraseTattoo->GetChild(1)->gameObject().activeSelf());
    world.Advance(1.2f);
    EXPECT_FALSE(salon.ButtonsHolderAnim2->GetBool("bShow"));
    world.Advance(1.5f);
    world.Shot("7_removed");
    LevelTransition::nextLevelName.clear();
    world.TapObject("Canvas/ButtonEraseTattoo");
    ASSERT_TRUE(world.AdvanceUntil([] { return LevelTransition::nextLevelName == "TattooSalon"; }, 2));
    // The scene name is set before the new salon is there; the design buttons show that it has
    // loaded.
    ASSERT_TRUE(world.AdvanceUntil([&] { return world.Find("Canvas/Menus/TattooButtonsHolder") != nullptr; }, 3));
    world.Advance(2);
    // Asks the world for the salon again, because `salon` refers to the one from before the
    // reload.
    EXPECT_FALSE(world.salon().removal->started()) << "a fresh salon";
    EXPECT_EQ(world.salon().phase(), SalonPhase::ChoosingDesign);
}

}  // namespace
