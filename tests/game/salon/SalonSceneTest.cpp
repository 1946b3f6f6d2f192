// The salon as a player meets it: the body place laid out, a design chosen from the strip,
// its stencil fading in on the skin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SalonWorld.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/salon/TattooMachine.h"
#include "game/widgets/GraphicIgnoreRaycast.h"
#include "paint/Tintoro.h"

using namespace engine;
using salontest::SalonWorld;

namespace {

// Model and place are what the world is built with; places count from 1. The background is the
// index expected from the layout, counted from 0, and isn't simply the place less one: place 2 of
// model 0 has background 5.
struct PlaceCase {
    int model, location, background, design;
    const char* shot;
};

// Whether the skin of the active place is opaque at a screen point (the backgrounds fill
// the 720 × 1280 screen pixel for pixel).
bool SkinAt(const TattooSalonGameplay& salon, Vector2 screen) {
    // The screen point is used directly as a pixel of the art, with no scaling. That holds only
    // while the art and the screen have the same size.
    const auto* skin = salon.layout.tattooLocationBG[salon.layout.locationIndex()]->GetComponent<Image>();
    const Texture2D& art = *skin->sprite->texture();
    return art.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)).a > 0.9f;
}

TEST(SalonScene, ChoosingADesignShowsItsStencilOnTheSkinOfThePlace) {
    const PlaceCase cases[] = {
        {0, 1, 0, 0, "woman-forearm-dagger"},
        {3, 4, 6, 2, "man-chest-feather"},
        {2, 2, 5, 8, "woman-back-moon"},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.shot);
        SalonWorld world(c.model, c.location);
        TattooSalonGameplay& salon = world.salon();
        EXPECT_EQ(salon.layout.locationIndex(), c.background);
        EXPECT_EQ(salon.phase(), SalonPhase::ChoosingDesign);
        // The holder starts inactive, so the stencil checked below can only have come from
        // choosing the design.
        EXPECT_FALSE(salon.stencilHolder->gameObject().activeSelf());

        ASSERT_TRUE(world.ChooseDesign(c.design));
        EXPECT_TRUE(world.StencilShown());
        EXPECT_EQ(salon.images.design()->width(), 256);
        EXPECT_FALSE(world.Find(salontest::kDesignStrip)) << "the strip is gone for the visit";
        EXPECT_TRUE(salon.animTutorial->GetCurrentAnimatorStateInfo(0).IsName("HandPointerApplyStencil"));
        EXPECT_TRUE(salon.progressBar->gameObject().activeSelf());
        // Tests the stencil's own screen point, so a stencil placed beside the body, over the
        // transparent part of the art, fails.
        EXPECT_TRUE(SkinAt(salon, world.ScreenPointOf(salon.stencil->gameObject())));
        EXPECT_GE(salon.images.tX(), 0);
        EXPECT_EQ(world.LogCount(LogLevel::Error), 0);

        // Pictures are written only when the variable names a directory; an ordinary run leaves no
        // files behind.
        if (const char* dir = std::getenv("INKPARLOUR_SHOTS"))
            world.Screenshot((std::filesystem::path(dir) / (std::string(c.shot) + ".png")).string());
    }
}

TEST(SalonScene, OnlyThePlacesBackgroundShowsTintedWithTheCustomersSkin) {
    // Only the first three numbers matter here; no design is chosen and no picture taken.
    const PlaceCase cases[] = {{0, 2, 5, 0, ""}, {3, 4, 6, 0, ""}, {1, 3, 3, 0, ""}};
    for (const PlaceCase& c : cases) {
        SalonWorld world(c.model, c.location);
        const TattooSalonGameplay& salon = world.salon();
        // Walks all eight backgrounds, so one left switched on beside the right one is caught as
        // well.
        for (int i = 0; i < 8; ++i) EXPECT_EQ(salon.layout.tattooLocationBG[i]->activeSelf(), i == c.background) << i;
        // The tint goes by the customer and the stencil's scale by the background, so the two
        // tables are read with different indexes.
        EXPECT_EQ(salon.layout.tattooLocationBG[c.background]->GetComponent<Image>()->color, salon.layout.modelColor[c.model]);
        EXPECT_EQ(salon.animStencilPaper->transform().localScale, salon.layout.tattooStencilScale[c.background]);
    }
}

TEST(SalonScene, TouchesBeforeTheStencilChangeNothingAndTheFirstOneAfterStartsThePress) {
    SalonWorld world;
    TattooSalonGameplay& salon = world.salon();
    // The same point is tapped before and after the stencil appears, so only the phase can explain
    // the different outcome.
    world.Tap({360, 700});
    EXPECT_EQ(salon.phase(), SalonPhase::ChoosingDesign);
    ASSERT_TRUE(world.ChooseDesign(0));
    world.Tap({360, 700});
    EXPECT_EQ(salon.phase(), SalonPhase::Touched);
    EXPECT_TRUE(salon.animTutorial->GetCurrentAnimatorStateInfo(0).IsName("default"));
}

TEST(SalonScene, StencilFadesInOnFixedSteps) {
    SalonWorld world;
    TattooSalonGameplay& salon = world.salon();
    world.PressDesign(0);
    std::vector<float> alphas;
    // The condition doubles as the recorder: each time it is asked, it notes the current alpha if
    // that is new. An inactive holder reads as -1 and is skipped, and repeats are dropped because
    // an alpha can stay unchanged from one check to the next.
    world.AdvanceUntil(
        [&] {
            const float a = salon.stencilHolder->gameObject().activeSelf() ? salon.stencilHolder->alpha : -1;
            if (a > 0 && (alphas.empty() || alphas.back() != a)) alphas.push_back(a);
            return a == 1;
        },
        3);
    // Twelve steps reach 0.96. The thirteenth would give 1.04 and is held at 1, which is also the
    // value that ends the wait.
    ASSERT_EQ(alphas.size(), 13u);  // 4 × 0.02 a step: 0.08, 0.16, … 0.96, then exactly 1
    for (size_t i = 0; i + 1 < alphas.size(); ++i) EXPECT_NEAR(alphas[i], 0.08f * (i + 1), 1e-5f) << i;
    EXPECT_EQ(alphas.back(), 1.f);
}

TEST(SalonScene, NextWhenColouredStoresTheTattooInThePlacesSlot) {
    // Place 3 is stored in slot 2, since places count from 1 and the slots from 0.
    SalonWorld world(1, 3);
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.ColourFromStencil(0));
    EXPECT_TRUE(world.Find("Canvas/ButtonNext"));
    EXPECT_TRUE(world.LogContains("paintEngine drawEnabled"));
    EXPECT_EQ(salon.tattooMachine->transform().position(), salon.tattooMachine->startPosition);
    EXPECT_NE(salon.tattooMachine->startPosition, (Vector3{0, 0, 0}));
    if (const char* dir = std::getenv("INKPARLOUR_SHOTS"))
        world.Screenshot((std::filesystem::path(dir) / "man-calf-colouring.png").string());
    // The angle is read back in the range 0 to 360, so the -20 set here has to arrive as 340, both
    // in the place's slot and in the current location's value.
    salon.stencil->transform().SetLocalEulerAngles({0, 0, -20});
    const Vector3 scale = salon.stencil->transform().localScale;
    world.TapObject("Canvas/ButtonNext");
    ASSERT_NE(GameData::UradjeneTetovaze[2], nullptr);
    EXPECT_EQ(GameData::UradjeneTetovaze[2]->width(), 256);
    // A neighbouring slot is looked at too, to show that the tattoo went to its own place only.
    EXPECT_EQ(GameData::UradjeneTetovaze[0], nullptr);
    EXPECT_FLOAT_EQ(GameData::UradjeneTetovazeRotZ[2], 340);
    EXPECT_FLOAT_EQ(GameData::locationRotZ, 340);
    EXPECT_EQ(GameData::UradjeneTetovazeScale[2], scale);
    EXPECT_EQ(GameData::locationScale, scale);
    // Brackets the delay before the scene change: nothing is named after 0.9 seconds, and the next
    // scene is named by 1.1.
    world.Advance(0.9f);
    EXPECT_TRUE(LevelTransition::nextLevelName.empty());
    world.Advance(0.2f);
    EXPECT_EQ(LevelTransition::nextLevelName, "TattooPicture");
}

TEST(SalonScene, ColouringStartsWithTheDesignOnTheCanvasReadyForInk) {
    SalonWorld world;
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.ColourFromStencil(0));
    EXPECT_EQ(world.LogCount(LogLevel::Warning), 0);
    EXPECT_EQ(world.LogCount(LogLevel::Error), 0);
    Tintoro::Tintoro& paint = *salon.paintEngine;
    // One byte for each of the four channels of a 256 × 256 canvas.
    ASSERT_EQ(paint.pixels.size(), 256u * 256u * 4u);
    EXPECT_TRUE(salon.stencil->gameObject().GetComponent<GraphicIgnoreRaycast>());
    EXPECT_NE(salon.stencil->texture, salon.images.stencil()) << "the black-detail overlay replaced the stencil";

    // Ink may go inside the design only.
    const auto paintable = [&](int x, int y) { return paint.lockMaskPixels[(static_cast<size_t>(y) * 256 + x) * 4] == 1; };
    // The point that the images give as tX and tY must itself lie where ink is allowed. The centre
    // is inside this design too, while (2, 2), near a corner, is outside it.
    EXPECT_TRUE(paintable(salon.images.tX(), salon.images.tY()));
    EXPECT_TRUE(paintable(128, 128));
    EXPECT_FALSE(paintable(2, 2));

    // A dab of the default red at the design's centre.
    const size_t centre = (128u * 256u + 128u) * 4u;
    const uint8_t greenBefore = paint.pixels[centre + 1];
    // The stencil's local origin in world space matches the canvas centre, pixel (128, 128), whose
    // bytes are read before and after the dab.
    salon.tattooMachineRaySource->SetPosition(salon.stencil->transform().TransformPoint({0, 0, 0}));
    paint.ImmediateDraw(*salon.tattooMachineRaySource);
    EXPECT_GE(paint.pixels[centre], 200);
    EXPECT_LT(paint.pixels[centre + 1], greenBefore) << "red ink over the pale fill";
    // Byte 3 is the alpha of the first pixel, a corner of the canvas.
    EXPECT_EQ(paint.pixels[3], 0) << "outside the design stays clear";
}

TEST(SalonScene, NextBeforeColouringEmptiesTheSlotAndGoesBackToThePlaces) {
    SalonWorld world(0, 2);
    TattooSalonGameplay& salon = world.salon();
    // The slot, angle and scale are filled with values that differ from the defaults, so the
    // checks below can tell a reset from values never touched.
    GameData::UradjeneTetovaze[1] = Texture2D::Create(4, 4);
    GameData::locationRotZ = 12;
    GameData::locationScale = {2, 2, 1};
    ASSERT_TRUE(world.ColourFromStencil(0));
    salon.ButtonEraseTattooClicked();  // removal has begun
    ASSERT_EQ(salon.phase(), SalonPhase::RemovalStarted);
    // Next leads to a different scene by phase: once removal has begun there is no tattoo to keep,
    // so the slot is emptied and the visit returns to choosing a place.
    salon.ButtonNextClicked();
    EXPECT_EQ(GameData::UradjeneTetovaze[1], nullptr);
    EXPECT_EQ(GameData::locationRotZ, 0);
    EXPECT_EQ(GameData::locationScale, (Vector3{1, 1, 1}));
    world.Advance(1.1f);
    EXPECT_EQ(LevelTransition::nextLevelName, "Select Place");
}

TEST(SalonScene, HomeLeavesTheRunAsItWas) {
    SalonWorld world(2, 4);
    // The texture is held here so that the check can ask for the very same object afterwards, not
    // just for some texture in the slot.
    const auto kept = Texture2D::Create(4, 4);
    GameData::UradjeneTetovaze[3] = kept;
    GameData::UradjeneTetovazeRotZ[3] = 33;
    GameData::locationRotZ = 7;
    // Home is pressed in the middle of a visit, with a new stencil already on the skin, so there
    // is unfinished work that could wrongly replace the stored tattoo.
    ASSERT_TRUE(world.ChooseDesign(0));
    world.TapObject("Canvas/ButtonHome");
    world.Advance(1.5f);
    EXPECT_EQ(LevelTransition::nextLevelName, "HomeScene");
    EXPECT_EQ(GameData::UradjeneTetovaze[3], kept);
    EXPECT_EQ(GameData::UradjeneTetovazeRotZ[3], 33);
    EXPECT_EQ(GameData::locationRotZ, 7);
    EXPECT_EQ(GameData::selectedModel, 2);
    EXPECT_EQ(GameData::selectedLocation, 4);
}

}  // namespace
