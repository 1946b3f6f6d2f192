/*
 * Drives the Select Place screen through taps and passing time, and checks both its card view and
 * the whole-body showcase that replaces it once all four places are done. Tests that need a
 * certain customer or finished tattoos write them into GameData before the scene opens, then look
 * at the SelectLocation component or at scene objects found by path. Taps block input for a while,
 * so a test that taps again first advances the clock until the block is gone. Slots count from 0
 * here, while panel names and GameData::selectedLocation count from 1.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/location/SelectLocation.h"
#include "game/location/LocationWorld.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;
using namespace locationtest;

namespace {

// Scales are products of floats, such as 1.45 * 0.7, so they are compared within a tolerance and
// not for equality.
constexpr float kNear = 1e-4f;

void ExpectScale(const Transform& t, Vector3 expected) {
    EXPECT_NEAR(t.localScale.x, expected.x, kNear);
    EXPECT_NEAR(t.localScale.y, expected.y, kNear);
    EXPECT_NEAR(t.localScale.z, expected.z, kNear);
}

// Path of a slot's card, the object the tests tap and whose Image carries the frame sprite. Slot 2
// gives "Canvas/Panel3/Frame".
std::string Card(int slot) { return "Canvas/Panel" + std::to_string(slot + 1) + "/Frame"; }

struct Finished {
    int slot;
    Vector3 scale;
    // In degrees, compared as a plain number with localEulerAngles().z: a turn to the left is
    // written 340, since -20 would not match it.
    float rotZ;
};

// Each customer with a set of finished places: the thumbnails of that customer's sex show
// the slot's tattoo at 0.7 of its scale with its rotation, the body views at full scale;
// the other sex's images and the free places stay clear.
struct PlacementCase {
    int customer;
    std::vector<Finished> done;
};

class ThumbnailPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ThumbnailPlacement, FollowsTheSlots) {
    LocationWorld world;
    const PlacementCase& c = GetParam();
    GameData::selectedModel = c.customer;
    auto tattoo = FlagTattoo();
    // The slots share one texture, so only scale and rotation tell them apart. They are filled
    // before Open because the checks look at the screen as it first appears.
    for (const Finished& f : c.done) FinishTattoo(f.slot, tattoo, f.scale, f.rotZ);
    world.Open("Select Place");

    SelectLocation& select = world.Controller<SelectLocation>();
    // The men are spelled out instead of asked from GameData::IsMan, so the expectation does not
    // depend on the game's own rule.
    const bool bMan = c.customer == 1 || c.customer == 3;
    EXPECT_EQ(select.bMan, bMan);
    const auto& thumbs = bMan ? select.TattoosMan : select.TattoosWoman;
    const auto& body = bMan ? select.TattoosMan2 : select.TattoosWoman2;
    const auto& otherThumbs = bMan ? select.TattoosWoman : select.TattoosMan;
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        // locationModels holds four pictures per customer in slot order: customer 2, slot 2 is
        // index 2 * 4 + 2 = 10.
        EXPECT_EQ(select.Tattoos[slot]->sprite, select.locationModels[c.customer * 4 + slot]);
        EXPECT_EQ(otherThumbs[slot]->color.a, 0);
        // Stays null for a free place, which takes the short branch below.
        const Finished* f = nullptr;
        for (const Finished& d : c.done)
            if (d.slot == slot) f = &d;
        EXPECT_EQ(world.Active(Card(slot) + "/DoneMarker"), f != nullptr);
        if (!f) {
            // A free place is hidden in two ways: the thumbnail is only transparent, while the
            // body view's object is switched off.
            EXPECT_EQ(thumbs[slot]->color.a, 0);
            EXPECT_FALSE(body[slot]->gameObject().activeSelf());
            continue;
        }
        EXPECT_EQ(thumbs[slot]->texture, tattoo);
        EXPECT_EQ(thumbs[slot]->color.a, 1);
        // The factor applies to z as well: a stored {1.2, 1.2, 1} is expected as {0.84, 0.84,
        // 0.7}.
        ExpectScale(thumbs[slot]->transform(), f->scale * 0.7f);
        EXPECT_NEAR(thumbs[slot]->transform().localEulerAngles().z, f->rotZ, 1e-3f);
        EXPECT_TRUE(body[slot]->gameObject().activeSelf());
        EXPECT_EQ(body[slot]->texture, tattoo);
        ExpectScale(body[slot]->transform(), f->scale);
        EXPECT_NEAR(body[slot]->transform().localEulerAngles().z, f->rotZ, 1e-3f);
    }
    // No case fills all four slots, so the showcase and its flip stay hidden; Next waits for a
    // card to be chosen.
    EXPECT_FALSE(world.Active("Canvas/Showcase"));
    EXPECT_FALSE(world.Active("Canvas/ButtonNext"));
    EXPECT_FALSE(world.Active("Canvas/ButtonFlip"));
}

INSTANTIATE_TEST_SUITE_P(
    Location, ThumbnailPlacement,
    ::testing::Values(PlacementCase{0, {}},
                      PlacementCase{0, {{1, {1.2f, 1.2f, 1}, 45}, {3, {0.9f, 1.6f, 1}, 340}}},
                      PlacementCase{1, {{0, {1.45f, 1.45f, 1}, 20}, {1, {1, 1, 1}, 0}, {2, {1.3f, 1.1f, 1}, 335}}},
                      PlacementCase{2, {{2, {1.5f, 1.5f, 1}, 65}}},
                      PlacementCase{3, {{3, {1.05f, 1.7f, 1}, 10}}}),
    [](const auto& info) {
        // Test names must be unique within the suite, and customer plus tattoo count is all that
        // goes into them. Customer 0 appears twice, with 0 and 2 tattoos; another case with the
        // same pair would clash.
        return "Customer" + std::to_string(info.param.customer) + "With" + std::to_string(info.param.done.size()) +
               "Tattoos";
    });

TEST(SelectLocation, ChoosingMovesTheSelectedFrameAndShowsNext) {
    LocationWorld world;
    world.Open("Select Place");
    SelectLocation& select = world.Controller<SelectLocation>();
    // Reads the sprite at each call, so it shows the frame as it is after the latest tap.
    auto frameOf = [&](int slot) { return world.Find(Card(slot))->GetComponent<Image>()->sprite; };

    world.TapObject(Card(1));
    EXPECT_TRUE(world.Blocking());
    // Long enough for the tap's block to end; the next tap needs input back.
    world.Advance(0.35f);
    EXPECT_FALSE(world.Blocking());
    EXPECT_TRUE(world.Active("Canvas/ButtonNext"));
    world.TapObject(Card(3));
    world.Advance(0.35f);
    // The card of slot 3 is stored as place 4.
    EXPECT_EQ(GameData::selectedLocation, 4);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(frameOf(slot), slot == 3 ? select.FrameSelected : select.NormalFrame) << "slot " << slot;

    // A second tap on the chosen card keeps the choice; it does not toggle it off.
    world.TapObject(Card(3));
    world.Advance(0.35f);
    EXPECT_EQ(GameData::selectedLocation, 4);
    EXPECT_EQ(frameOf(3), select.FrameSelected);
}

TEST(SelectLocation, NextPlaysSelectedAndLeavesForTheSalonASecondLater) {
    LocationWorld world;
    world.Open("Select Place");
    world.TapObject(Card(2));
    world.Advance(0.35f);
    world.TapObject("Canvas/ButtonNext");
    Animator* panel = world.Find("Canvas/Panel3")->GetComponent<Animator>();
    EXPECT_TRUE(panel->GetCurrentAnimatorStateInfo(0).IsName("selected"));
    EXPECT_TRUE(world.Blocking());
    // The two steps bracket the one-second delay: nothing has been requested at 0.9 s, and the
    // salon has been at 1.1 s.
    world.Advance(0.9f);
    EXPECT_EQ(LevelTransition::nextLevelName, "");
    world.Advance(0.2f);
    EXPECT_EQ(LevelTransition::nextLevelName, "TattooSalon");
    // Input stays blocked after the request, so no further tap lands while the screen is leaving.
    EXPECT_TRUE(world.Blocking());
}

TEST(SelectLocation, ANegativeCustomerIsTheFirstWoman) {
    LocationWorld world;
    GameData::selectedModel = -1;
    world.Open("Select Place");
    SelectLocation& select = world.Controller<SelectLocation>();
    // The negative number is replaced in GameData itself, not just read as 0 by this screen.
    EXPECT_EQ(GameData::selectedModel, 0);
    EXPECT_FALSE(select.bMan);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(select.Tattoos[slot]->sprite, select.locationModels[slot]);
}

// All four places done: the cards give way to the whole body, the chosen sex's front
// first, with only the flip and Home buttons.
struct ShowcaseCase {
    int customer;
    // Index into bodySides, where each back follows its front: 0 and 1 are the men's front and
    // back, 2 and 3 the women's.
    int front;
};

class Showcase : public ::testing::TestWithParam<ShowcaseCase> {};

TEST_P(Showcase, ShowsTheFrontOfTheBodyAndFlipsToTheBack) {
    LocationWorld world;
    GameData::selectedModel = GetParam().customer;
    // Filling all four slots is what brings up the showcase; the rotations are 0, 30, 60 and 90
    // degrees.
    for (int slot = 0; slot < 4; ++slot) FinishTattoo(slot, FlagTattoo(), {1.2f, 1.2f, 1}, 30.f * slot);
    world.Open("Select Place");
    SelectLocation& select = world.Controller<SelectLocation>();
    const int front = GetParam().front;

    for (int slot = 0; slot < 4; ++slot) EXPECT_FALSE(select.Panels[slot]->activeSelf());
    // Panels 0 to 3 are the cards; the fifth entry is the showcase.
    EXPECT_TRUE(select.Panels[4]->activeSelf());
    EXPECT_FALSE(select.ButtonNext->activeSelf());
    EXPECT_TRUE(select.ButtonFlipModel->activeSelf());
    EXPECT_EQ(select.bodySideNo, front);
    for (int side = 0; side < 4; ++side) {
        EXPECT_EQ(select.bodySides[side]->gameObject().activeSelf(), side == front) << "side " << side;
        if (side == front) {
            EXPECT_EQ(select.bodySides[side]->alpha, 1);
        }
    }
    // The customer's own drawing is the one on show.
    Transform& shown = select.bodySides[front]->transform();
    // Only children named "Customer..." are looked at, and of these just the one with the current
    // customer's number may be on.
    for (int i = 0; i < shown.childCount(); ++i) {
        const SceneObject& look = shown.GetChild(i)->gameObject();
        if (look.name.starts_with("Customer")) {
            EXPECT_EQ(look.activeSelf(), look.name == "Customer" + std::to_string(GetParam().customer)) << look.name;
        }
    }

    world.TapObject("Canvas/ButtonFlip");
    // Lands about halfway through the fade, where the incoming side is half visible; the 0.4 s
    // further down carries it past the end.
    world.Advance(0.25f);
    EXPECT_EQ(select.bodySideNo, front) << "the side changes only when the fade ends";
    EXPECT_GT(select.bodySides[front + 1]->alpha, 0.3f);
    EXPECT_LT(select.bodySides[front + 1]->alpha, 0.7f);
    world.Advance(0.4f);
    EXPECT_EQ(select.bodySideNo, front + 1);
    EXPECT_FALSE(select.bodySides[front]->gameObject().activeSelf());
    EXPECT_NEAR(select.bodySides[front + 1]->alpha, 1.f, 1e-5f);

    world.TapObject("Canvas/ButtonFlip");
    world.Advance(0.7f);
    EXPECT_EQ(select.bodySideNo, front);
    EXPECT_TRUE(select.bodySides[front]->gameObject().activeSelf());
    EXPECT_FALSE(select.bodySides[front + 1]->gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Location, Showcase,
                         ::testing::Values(ShowcaseCase{0, 2}, ShowcaseCase{1, 0}, ShowcaseCase{2, 2},
                                           ShowcaseCase{3, 0}),
                         [](const auto& info) { return "Customer" + std::to_string(info.param.customer); });

TEST(SelectLocation, AFlipPressedAgainBeforeTheFadeEndsRestartsTheSameFade) {
    LocationWorld world;
    GameData::selectedModel = 1;
    for (int slot = 0; slot < 4; ++slot) FinishTattoo(slot, FlagTattoo(), {1, 1, 1}, 0);
    world.Open("Select Place");
    SelectLocation& select = world.Controller<SelectLocation>();

    world.TapObject("Canvas/ButtonFlip");
    world.Advance(0.45f);  // input is back, the fade not done
    ASSERT_FALSE(world.Blocking());
    ASSERT_EQ(select.bodySideNo, 0);
    world.TapObject("Canvas/ButtonFlip");
    // A single frame, so that the alpha read next is still close to the start of the restarted
    // fade; one that had run on from 0.45 s would be nearly opaque.
    world.Frames(1);
    EXPECT_LT(select.bodySides[1]->alpha, 0.2f) << "the fade starts over";
    world.Advance(0.6f);
    // Two taps end as one flip: the side is 1, neither back at 0 nor on to the women's sides 2 and
    // 3.
    EXPECT_EQ(select.bodySideNo, 1);
    EXPECT_FALSE(select.bodySides[0]->gameObject().activeSelf());
    EXPECT_TRUE(select.bodySides[1]->gameObject().activeSelf());
    EXPECT_NEAR(select.bodySides[1]->alpha, 1.f, 1e-5f);
    EXPECT_FALSE(select.bodySides[2]->gameObject().activeSelf());
    EXPECT_FALSE(select.bodySides[3]->gameObject().activeSelf());
}

// The showcase is a moment: once the cover is open the banner pops and sparkles burst and
// fade; its Next customer button leads back to the carousel.
TEST(SelectLocation, TheShowcaseCelebratesAndNextCustomerGoesBackToTheCarousel) {
    LocationWorld world;
    GameData::selectedModel = 2;
    for (int slot = 0; slot < 4; ++slot) FinishTattoo(slot, FlagTattoo(), {1, 1, 1}, 0);
    // LoadScene and not Open, whose 2.5 s wait would run past the moment the burst starts.
    world.LoadScene("Select Place");
    world.Advance(0.5f);
    EXPECT_FALSE(world.Active("Canvas/Showcase/Burst")) << "not before the cover opens";
    // Takes off the 0.5 s already spent, so the clock stands 0.15 s after the celebration begins,
    // with the banner still enlarged.
    world.Advance(SelectLocation::kCelebrateAfter - 0.5f + 0.15f);
    EXPECT_TRUE(world.Active("Canvas/Showcase/Burst"));
    EXPECT_GT(world.Find("Canvas/Showcase/Banner")->transform().localScale.x, 1.01f) << "the banner pops";
    world.Advance(2);
    EXPECT_FALSE(world.Active("Canvas/Showcase/Burst")) << "a short moment";
    EXPECT_NEAR(world.Find("Canvas/Showcase/Banner")->transform().localScale.x, 1, 1e-4f);

    ASSERT_TRUE(world.Active("Canvas/Showcase/ButtonNextCustomer"));
    world.TapObject("Canvas/Showcase/ButtonNextCustomer");
    EXPECT_TRUE(world.Blocking());
    EXPECT_TRUE(world.WaitForScene("SelectModel", 3));
}

TEST(SelectLocation, NextCustomerShowsOnlyInTheShowcase) {
    LocationWorld world;
    // One finished place out of four keeps the cards on show.
    FinishTattoo(0, FlagTattoo(), {1, 1, 1}, 0);
    world.Open("Select Place");
    EXPECT_FALSE(world.Active("Canvas/Showcase/ButtonNextCustomer"));
}

TEST(SelectLocation, HomeLeavesForTheHomeScreen) {
    LocationWorld world;
    // No customer, tattoo or card is chosen first: Home works from the screen as it opens.
    world.Open("Select Place");
    world.TapObject("Canvas/ButtonHome");
    EXPECT_TRUE(world.Blocking());
    EXPECT_TRUE(world.WaitForScene("HomeScene", 3));
}

}  // namespace
