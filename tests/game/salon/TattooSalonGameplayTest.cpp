// The controller's own rules: who moves the phase, where a tattoo goes and how a design
// sits on it.
#include <gtest/gtest.h>

#include "SalonWorld.h"
#include "engine/gfx/Texture2D.h"

using namespace engine;
using salontest::SalonWorld;

namespace {

// The controller alone moves the phase: a tool's report that does not fit the phase the
// salon is in changes nothing.
TEST(SalonPhaseOwner, AReportOutOfItsPhaseChangesNothing) {
    SalonWorld world;
    TattooSalonGameplay& salon = world.salon();
    // None of these fits ChoosingDesign or StencilShown, so one list serves both loops. The phase
    // is checked after each report, which ties a wrong move to the report that caused it.
    const SalonEvent early[] = {SalonEvent::StencilPressed, SalonEvent::PeelStarted, SalonEvent::BloodWiped,
                                SalonEvent::CreamRubbedIn};
    for (const SalonEvent event : early) {
        salon.Report(event);
        EXPECT_EQ(salon.phase(), SalonPhase::ChoosingDesign) << "report " << static_cast<int>(event);
    }
    ASSERT_TRUE(world.ChooseDesign(0));
    for (const SalonEvent event : early) {
        salon.Report(event);
        EXPECT_EQ(salon.phase(), SalonPhase::StencilShown) << "report " << static_cast<int>(event);
    }
    // The one report here that StencilShown accepts; it moves the salon to Applied.
    salon.Report(SalonEvent::StencilRubbedOn);
    EXPECT_EQ(salon.phase(), SalonPhase::Applied);
    salon.Report(SalonEvent::StencilPressed);
    EXPECT_EQ(salon.phase(), SalonPhase::Applied) << "the paper is on: no more pressing";
    // Refused twice above, the same report is accepted now that the salon is in Applied.
    salon.Report(SalonEvent::PeelStarted);
    EXPECT_EQ(salon.phase(), SalonPhase::Peeling);
}

TEST(SalonLayout, LocationIndexCombinesSexAndPlace) {
    struct Case {
        int model, location, index;
    };
    // Models 0 and 2 share their indices, and models 1 and 3 lie two higher at the same place:
    // place 2 gives 5 for model 0 and 5 + 2 = 7 for model 3.
    const Case cases[] = {
        {0, 1, 0}, {0, 2, 5}, {0, 3, 1}, {0, 4, 4}, {2, 1, 0}, {2, 4, 4},
        {1, 1, 2}, {1, 2, 7}, {1, 3, 3}, {1, 4, 6}, {3, 2, 7}, {3, 4, 6},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SalonLayout::LocationIndexFor(c.model, c.location, 0), c.index)
            << "model " << c.model << " place " << c.location;
    // Places run from 1 to 4. For others the third argument, the index held so far, comes back
    // unchanged.
    for (int outside : {0, 5, -1})
        EXPECT_EQ(SalonLayout::LocationIndexFor(1, outside, 3), 3) << "place " << outside << " keeps the index";
}

TEST(SalonLayout, SalonOpenedWithoutAPlaceKeepsTheFirstBackground) {
    SalonWorld world(3, 0);
    EXPECT_EQ(world.salon().layout.locationIndex(), 0);
    EXPECT_TRUE(world.salon().layout.tattooLocationBG[0]->activeSelf());
}

TEST(SalonLayout, NextWithoutAChosenPlaceWritesNoSlot) {
    SalonWorld world(0, 0);
    const auto kept = engine::Texture2D::Create(2, 2);
    // The same texture fills all four slots, so a slot that was emptied or overwritten shows up by
    // comparing pointers.
    GameData::UradjeneTetovaze = {kept, kept, kept, kept};
    world.salon().ButtonNextClicked();
    for (const auto& slot : GameData::UradjeneTetovaze) EXPECT_EQ(slot, kept);
    world.Advance(1.1f);
    EXPECT_EQ(LevelTransition::nextLevelName, "Select Place");
}

TEST(SalonLayout, EveryDesignHasAPlacementRow) {
    SalonWorld world;
    const auto& rows = world.salon().layout.StencilSRP;
    // An ASSERT, because rows 26 and 31 are read below and must exist.
    ASSERT_EQ(rows.size(), 32u);
    EXPECT_FLOAT_EQ(rows[0].y, 1.7f);
    EXPECT_FALSE(rows[0].izduzena);
    EXPECT_EQ(rows[26].posOffsetY, 25);
    EXPECT_EQ(rows[31].RotZ, 20);
    EXPECT_TRUE(rows[31].izduzena);
}

struct PlacementCase {
    const char* what;
    int design;
    Vector3 scale;
    float rotation;
    Vector2 position;
};

TEST(SalonLayout, DesignPlacementFollowsThePlaceAgainstTheReference) {
    SalonWorld world;
    TattooSalonGameplay& salon = world.salon();
    // Place 0 is the reference. Fixed numbers make the results computable: place 4 has ratios 0.8
    // and 1.2 to it and is turned 25 - 10 = 15 degrees further.
    salon.layout.tattooStencilScale[0] = {1, 1, 1};
    salon.layout.tattooStencilRotations[0] = 10;
    salon.layout.tattooStencilScale[4] = {0.8f, 1.2f, 1};
    salon.layout.tattooStencilRotations[4] = 25;
    // Design 5 has its own factor 1.2 and turn 335, so at place 4 it gets 1.2 * 0.8 = 0.96, 1.2 *
    // 1.2 = 1.44 and 335 + 15 = 350. Its offset does not change with the place.
    const PlacementCase cases[] = {
        {"proportions kept: the smaller ratio on both axes", 1, {1.16f, 1.16f, 1}, 355, {0, 20}},
        {"stretched: each axis its own ratio", 2, {0.8f, 1.92f, 1}, 33, {0, 0}},
        {"offset inside the holder", 5, {0.96f, 1.44f, 1}, 350, {-12, 70}},
    };
    // One rect serves all cases, so each placement must replace the scale, turn and position of
    // the one before instead of adding to them.
    auto* rect = salon.stencil->gameObject().transformAs<RectTransform>();
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        salon.layout.PlaceStencil(c.design, 4, *rect);
        EXPECT_NEAR(rect->localScale.x, c.scale.x, 1e-5f);
        EXPECT_NEAR(rect->localScale.y, c.scale.y, 1e-5f);
        EXPECT_EQ(rect->localScale.z, 1);
        EXPECT_NEAR(rect->localEulerAngles().z, c.rotation, 1e-3f);
        EXPECT_EQ(rect->anchoredPosition(), c.position);
    }
    // At the reference place itself a design keeps its own turn and factors.
    salon.layout.PlaceStencil(5, 0, *rect);
    // The ratios are 1 and the extra turn is 0 here, so what is read back are the design's own
    // values.
    EXPECT_NEAR(rect->localEulerAngles().z, 335, 1e-3f);
    EXPECT_NEAR(rect->localScale.x, 1.2f, 1e-6f);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-12, 70}));
}

}  // namespace
