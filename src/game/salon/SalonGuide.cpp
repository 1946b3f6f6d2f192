/*
 * Turns the current phase into an instruction line and a marked tool button, polling the
 * controller every frame. Two static functions make the choice from plain values, and Update
 * gathers those values and applies the results. The last line and mark are remembered, so the
 * screen is touched only when one of them changes or on the first pass.
 */
#include "game/salon/SalonGuide.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/kit/InstructionLine.h"
#include "game/salon/TattooMachine.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/GameData.h"

using namespace engine;
using text::Line;

text::Line SalonGuide::LineFor(SalonPhase phase, bool bMachineWorking, bool bPlaceTattooed) {
    switch (phase) {
    // A place without a tattoo gets Line::Count, which Update treats as a wish to hide the line.
    case SalonPhase::ChoosingDesign: return bPlaceTattooed ? Line::ReplacesOldTattoo : Line::Count;
    case SalonPhase::StencilShown:
    case SalonPhase::Touched:
    case SalonPhase::Pressing: return Line::RubStencilOn;
    case SalonPhase::Applied:
    case SalonPhase::Peeling: return Line::PeelFromCorner;
    case SalonPhase::FirstPass: return bMachineWorking ? Line::TraceEveryLine : Line::WipeBlood;
    case SalonPhase::Colouring: return Line::ColourInside;
    case SalonPhase::RemovalStarted: return Line::SoakWithFluid;
    case SalonPhase::Laser: return Line::EraseWithLaser;
    case SalonPhase::Erased: return Line::PutCreamOn;
    case SalonPhase::CreamOn: return Line::RubCreamIn;
    case SalonPhase::RemovalDone: return Line::Removed;
    default: return Line::Count;
    }
}

// The views returned point at string literals, which last for the whole run, so marked_ can safely
// hold one between frames.
std::string_view SalonGuide::NextTool(SalonPhase phase, bool bMachineWorking) {
    switch (phase) {
    case SalonPhase::FirstPass: return bMachineWorking ? "" : "ButtonBloodCotton";
    case SalonPhase::RemovalStarted: return "ButtonFluidCotton";
    case SalonPhase::Erased: return "ButtonCream";
    case SalonPhase::CreamOn: return "ButtonCloth";
    default: return "";
    }
}

void SalonGuide::Update() {
    if (!gameplay) return;
    const SalonPhase phase = gameplay->phase();
    // A machine that is missing, inactive or not draggable counts as finished, which in FirstPass
    // switches the advice to wiping the blood.
    const bool bWorking = machine && machine->bEnableDrag && machine->gameObject().activeSelf();
    // Locations count from 1: location 3 reads entry 2, and location 0 gives -1, which the range
    // check turns into "no tattoo".
    const int slot = GameData::selectedLocation - 1;
    const bool bTattooed = slot >= 0 && slot < static_cast<int>(GameData::UradjeneTetovaze.size()) &&
                           GameData::UradjeneTetovaze[static_cast<size_t>(slot)] != nullptr;
    const Line line = LineFor(phase, bWorking, bTattooed);
    // Before the first pass shown_ already equals Line::Count, so without bStarted_ a line left
    // visible would not be hidden.
    if (line != shown_ || !bStarted_) {
        if (line == Line::Count)
            InstructionLine::Hide();
        else
            InstructionLine::Show(line);
        shown_ = line;
    }
    const std::string_view next = NextTool(phase, bWorking);
    if ((next != marked_ || !bStarted_) && toolBar) {
        for (int i = 0; i < toolBar->childCount(); ++i) {
            Transform& button = *toolBar->GetChild(i);
            for (int k = 0; k < button.childCount(); ++k) {
                SceneObject& child = button.GetChild(k)->gameObject();
                // Marks on the other buttons are switched off in the same sweep; an empty name
                // matches no named button and so clears them.
                if (child.name == "NextMark") child.SetActive(button.gameObject().name == next);
            }
        }
        marked_ = next;
    }
    bStarted_ = true;
}
