/*
 * Saves when focus is lost or a pause begins; regaining focus or resuming writes nothing.
 */
#include "engine/app/SettingsAutosave.h"

#include "engine/app/Settings.h"

namespace engine {

void SettingsAutosave::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) Settings::Save();
}

void SettingsAutosave::OnApplicationPause(bool paused) {
    if (paused) Settings::Save();
}

}  // namespace engine
