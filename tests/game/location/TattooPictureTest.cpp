/*
 * Checks what the finished-tattoo picture draws for a customer and a place, when its check mark is
 * stamped, and where its Next button leads. The tests write the choice into GameData and record
 * tattoos with FinishTattoo before the scene loads, so that the controller finds them as it comes
 * up. GameData::selectedLocation counts places from 1, while FinishTattoo and the controller's
 * arrays count slots from 0, so place 3 is slot 2.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "game/location/LocationWorld.h"
#include "game/location/TattooPicture.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;
using namespace locationtest;

namespace {

std::string Panel(int slot) { return "Canvas/Panel" + std::to_string(slot + 1); }

// The picture shows only the place just tattooed, with the last tattoo's placement at
// 0.8 of its scale, on the image of the customer's sex; the other places stay hidden even
// when they carry tattoos.
struct PictureCase {
    int customer;
    int location;
    Vector3 scale;
    float rotZ;
    Vector3 shownScale;
};

class PictureShows : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureShows, OnlyTheChosenPlaceAtItsPlacement) {
    LocationWorld world;
    const PictureCase& c = GetParam();
    GameData::selectedModel = c.customer;
    GameData::selectedLocation = c.location;
    // Every slot gets a tattoo first; otherwise the hidden panels could be hidden merely because
    // their places are empty.
    for (int slot = 0; slot < 4; ++slot) FinishTattoo(slot, FlagTattoo(), {1, 1, 1}, 0);
    auto last = FlagTattoo();
    // Replaces the chosen slot's plain tattoo, so the scale and turn checked below can only come
    // from this call.
    FinishTattoo(c.location - 1, last, c.scale, c.rotZ);
    world.Open("TattooPicture");

    TattooPicture& picture = world.Controller<TattooPicture>();
    const bool bMan = c.customer == 1 || c.customer == 3;
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(world.Active(Panel(slot)), slot == c.location - 1) << "slot " << slot;
        // The sprites lie in one array, four to a customer: customer 2 at slot 1 uses index 2 * 4
        // + 1 = 9.
        EXPECT_EQ(picture.Tattoos[slot]->sprite, picture.locationModels[c.customer * 4 + slot]);
    }
    const int slot = c.location - 1;
    RawImage& shown = bMan ? *picture.TattoosMan[slot] : *picture.TattoosWoman[slot];
    RawImage& hidden = bMan ? *picture.TattoosWoman[slot] : *picture.TattoosMan[slot];
    EXPECT_TRUE(shown.gameObject().activeSelf());
    EXPECT_FALSE(hidden.gameObject().activeSelf());
    EXPECT_EQ(shown.texture, last);
    EXPECT_NEAR(shown.transform().localEulerAngles().z, c.rotZ, 1e-3f);
    EXPECT_NEAR(shown.transform().localScale.x, c.shownScale.x, 1e-5f);
    EXPECT_NEAR(shown.transform().localScale.y, c.shownScale.y, 1e-5f);
    EXPECT_NEAR(shown.transform().localScale.z, c.shownScale.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Location, PictureShows,
                         ::testing::Values(PictureCase{0, 1, {1.2f, 1.2f, 1}, 45, {0.96f, 0.96f, 0.8f}},
                                           PictureCase{1, 4, {1.45f, 1.16f, 1}, 340, {1.16f, 0.928f, 0.8f}},
                                           PictureCase{2, 2, {1, 1, 1}, 0, {0.8f, 0.8f, 0.8f}},
                                           PictureCase{3, 3, {0.9f, 1.92f, 1}, 65, {0.72f, 1.536f, 0.8f}}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // each name must be unique; the first case becomes Customer0AtPlace1.
                             return "Customer" + std::to_string(info.param.customer) + "AtPlace" +
                                    std::to_string(info.param.location);
                         });

TEST(TattooPicture, TheCheckStampsAfterTheCoverOpensAndInputReturnsASecondLater) {
    LocationWorld world;
    GameData::selectedLocation = 2;
    FinishTattoo(1, FlagTattoo(), {1, 1, 1}, 0);
    // The waits below add up from this load: no stamp at 1.2 s, stamped by 1.4 s with input still
    // blocked, and input back by 2.45 s.
    world.LoadScene("TattooPicture");
    TattooPicture& picture = world.Controller<TattooPicture>();
    ASSERT_TRUE(picture.animChecked);
    world.Advance(1.2f);
    EXPECT_FALSE(picture.animChecked->GetCurrentAnimatorStateInfo(0).IsName("Checked"));
    world.Advance(0.2f);
    EXPECT_TRUE(picture.animChecked->GetCurrentAnimatorStateInfo(0).IsName("Checked"));
    EXPECT_TRUE(world.Blocking());
    world.Advance(1.05f);
    EXPECT_FALSE(world.Blocking());
}

// The controller writes the corrected 0 back to GameData, so the sprite index is 0 * 4 + 0 = 0; an
// uncorrected -1 would give -4, before the start of the array.
TEST(TattooPicture, ANegativeCustomerIsTheFirstWoman) {
    LocationWorld world;
    GameData::selectedModel = -1;
    GameData::selectedLocation = 1;
    FinishTattoo(0, FlagTattoo(), {1, 1, 1}, 0);
    world.Open("TattooPicture");
    TattooPicture& picture = world.Controller<TattooPicture>();
    EXPECT_EQ(GameData::selectedModel, 0);
    EXPECT_FALSE(picture.bMan);
    EXPECT_TRUE(picture.TattoosWoman[0]->gameObject().activeSelf());
    EXPECT_EQ(picture.Tattoos[0]->sprite, picture.locationModels[0]);
}

TEST(TattooPicture, NextGoesBackToTheChoiceOfPlaces) {
    LocationWorld world;
    GameData::selectedLocation = 3;
    FinishTattoo(2, FlagTattoo(), {1, 1, 1}, 0);
    world.Open("TattooPicture");
    world.TapObject("Canvas/ButtonNext");
    // The tap starts the panel's "selected" animation and blocks input at once; the scene changes
    // only afterwards, so both are checked before the wait.
    EXPECT_TRUE(world.Find(Panel(2))->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("selected"));
    EXPECT_TRUE(world.Blocking());
    EXPECT_TRUE(world.WaitForScene("Select Place", 4));
}

}  // namespace
