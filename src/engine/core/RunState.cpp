#include "engine/core/RunState.h"

namespace engine {

// Built on first use: registrations run during static initialisation, in any order.
std::vector<RunState::Reset>& RunState::Resets() {
    static std::vector<Reset> resets;
    return resets;
}

RunState::RunState(Reset reset) { Resets().push_back(reset); }

void RunState::ResetAll() {
    for (Reset reset : Resets()) reset();
}

}  // namespace engine
