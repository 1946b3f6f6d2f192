/*
 * Turns an app state into text; anything but Background reads "Foreground".
 */
#include "platform/AdTypes.h"

namespace platform {

const char* ToString(AppState state) { return state == AppState::Background ? "Background" : "Foreground"; }

}  // namespace platform
