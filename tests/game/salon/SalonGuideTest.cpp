// A word at every step of the salon and of the removal, and the tool to use next.
#include <gtest/gtest.h>

#include <string_view>

#include "game/salon/SalonGuide.h"

using text::Line;

namespace {

TEST(SalonGuide, EveryStepHasItsLineAndTheRemovalMarksItsNextTool) {
    struct Case {
        SalonPhase phase;
        bool bMachineWorking;
        Line line;
        std::string_view tool;
    } cases[] = {
        {SalonPhase::ChoosingDesign, false, Line::Count, ""},  // the strip's own caption says it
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
        EXPECT_EQ(SalonGuide::LineFor(c.phase, c.bMachineWorking), c.line) << PhaseNumber(c.phase);
        EXPECT_EQ(SalonGuide::NextTool(c.phase, c.bMachineWorking), c.tool) << PhaseNumber(c.phase);
        if (c.line != Line::Count) EXPECT_NE(std::string_view(text::Say(c.line)), "");
    }
}

}  // namespace
