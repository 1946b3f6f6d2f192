/*
 * Pairs each clip's file name with the function that synthesises it and the peak it is normalised
 * to. The entries hold function pointers, so building the table makes no sound: a clip is
 * synthesised when a caller invokes its `make`.
 */
#include "ClipRegistry.h"

#include "Clips.h"

namespace soundgen {

// The table is built on the first call and shared by later ones, so callers may keep the
// reference. Names are views of string literals; one built at run time would need storage that
// outlives the table.
const std::vector<ClipRecipe>& AllClips() {
    // In the order of the sound manager's sources, then the music.
    static const std::vector<ClipRecipe> clips{
        {"ButtonClick", clips::ButtonClick, 0.70f},
        {"ButtonClick2", clips::ButtonClick2, 0.60f},
        {"PopUpShow", clips::PopUpShow, 0.70f},
        {"PopUpHide", clips::PopUpHide, 0.60f},
        {"SelectDecoration", clips::SelectDecoration, 0.60f},
        {"CottonDone", clips::CottonDone, 0.65f},
        {"Coins", clips::Coins, 0.70f},
        {"UnlockedDecoration", clips::UnlockedDecoration, 0.65f},
        {"ShowDecorationMenu", clips::ShowDecorationMenu, 0.50f},
        {"HideDecorationMenu", clips::HideDecorationMenu, 0.50f},
        {"CheckButton", clips::CheckButton, 0.65f},
        {"ParticlesSound", clips::ParticlesSound, 0.55f},
        {"Temperature", clips::Temperature, 0.38f},
        {"BloodPressure", clips::BloodPressure, 0.60f},
        {"Cotton", clips::Cotton, 0.50f},
        {"Needle", clips::Needle, 0.60f},
        {"RemoveStencil", clips::RemoveStencil, 0.60f},
        {"TattooMachine", clips::TattooMachine, 0.45f},
        {"Laser", clips::Laser, 0.42f},
        {"GameplayMusic", clips::GameplayMusic, 0.60f},
    };
    return clips;
}

}  // namespace soundgen
