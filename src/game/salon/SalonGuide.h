#pragma once
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/kit/PlayerText.h"
#include "game/salon/SalonPhase.h"

namespace engine {
class Transform;
}  // namespace engine
class TattooMachine;
class TattooSalonGameplay;

// Says what to do at every step of the salon and of the removal: the step's line over the
// play, and a ring round the tool on the tool bar that is to be used next. It follows the
// controller's phase and changes nothing in the play.
class SalonGuide : public engine::Behaviour {
public:
    engine::Ref<TattooSalonGameplay> gameplay;
    engine::Ref<TattooMachine> machine;
    engine::Ref<engine::Transform> toolBar;  // its tool buttons hold their "NextMark"

    // The line of a step: Line::Count for none. `bMachineWorking`: the first pass's
    // machine still traces (else its blood is wiped); `bPlaceTattooed`: the place has a
    // finished tattoo already, which a new one replaces.
    static text::Line LineFor(SalonPhase phase, bool bMachineWorking, bool bPlaceTattooed = false);
    // The tool button to use next, or empty for none.
    static std::string_view NextTool(SalonPhase phase, bool bMachineWorking);

    void Update() override;

private:
    text::Line shown_ = text::Line::Count;
    std::string_view marked_;
    bool bStarted_ = false;
};
