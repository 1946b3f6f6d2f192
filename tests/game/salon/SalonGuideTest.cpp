// A word at every step of the salon and of the removal, and the tool to use next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "SalonWorld.h"
#include "engine/gfx/Texture2D.h"
#include "game/kit/InstructionLine.h"
#include "game/salon/SalonGuide.h"

using text::Line;

namespace {

TEST(SalonGuide, EveryStepHasItsLineAndTheRemovalMarksItsNextTool) {
    struct Case {
        SalonPhase phase;
        bool bMachineWorking;
        Line line;
        std::string_view tool;
        bool bPlaceTattooed = false;
    } cases[] = {
        {SalonPhase::ChoosingDesign, false, Line::Count, ""},  // the strip's own caption says it
        {SalonPhase::ChoosingDesign, false, Line::ReplacesOldTattoo, "", true},
        {SalonPhase::StencilShown, false, Line::RubStencilOn, "", true},
        {SalonPhase::StencilShown, false, Line::RubStencilOn, ""},
        {SalonPhase::Pressing, false, Line::RubStencilOn, ""},
        {SalonPhase::Applied, false, Line::PeelFromCorner, ""},
        {SalonPhase::Peeling, false, Line::PeelFromCorner, ""},
        {SalonPhase::PeeledOff, false, Line::Count, ""},
        {SalonPhase::FirstPass, true, Line::TraceEveryLine, ""},
        {SalonPhase::FirstPass, false, Line::WipeBlood, "ButtonBloodCotton"},
        {SalonPhase::Colouring, false, Line::ColourInside, ""},
        {SalonPhase::RemovalStarted, false, Line::SoakWithFluid, "ButtonFluidCotton"},
        {SalonPhase::Laser, true, Line::EraseWithLaser, ""},
        {SalonPhase::Erased, false, Line::PutCreamOn, "ButtonCream"},
        {SalonPhase::CreamOn, false, Line::RubCreamIn, "ButtonCloth"},
        {SalonPhase::RemovalDone, false, Line::Removed, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SalonGuide::LineFor(c.phase, c.bMachineWorking, c.bPlaceTattooed), c.line) << PhaseNumber(c.phase);
        EXPECT_EQ(SalonGuide::NextTool(c.phase, c.bMachineWorking), c.tool) << PhaseNumber(c.phase);
        if (c.line != Line::Count) EXPECT_NE(std::string_view(text::Say(c.line)), "");
    }
}

// A place that has its tattoo already says, while a design is chosen, that a new one
// replaces it; a fresh place says nothing over the strip's own caption.
TEST(SalonGuide, ATattooedPlaceSaysTheNewTattooReplacesTheOld) {
    for (const bool bTattooed : {false, true}) {
        salontest::SalonWorld world(0, 2);
        if (bTattooed) GameData::UradjeneTetovaze[1] = engine::Texture2D::Create(8, 8);
        world.Frames(2);
        EXPECT_EQ(InstructionLine::Shown(), bTattooed ? Line::ReplacesOldTattoo : Line::Count);
        if (const char* dir = std::getenv("SALON_SHOTS"); dir && bTattooed) world.Screenshot(std::string(dir) + "/tattooed-place.png");
        ASSERT_TRUE(world.ChooseDesign(0));
        world.Frames(2);
        EXPECT_EQ(InstructionLine::Shown(), Line::RubStencilOn) << "then the steps' own lines";
    }
}

}  // namespace
