#pragma once
#include <optional>

#include "engine/core/RunState.h"
#include "game/rewards/LocalDateTime.h"

// The device's local wall clock. Tests set the time they play at, as a player who
// changes the phone's date would.
class LocalClock {
public:
    static LocalDateTime Now();
    static void SetNowForTests(std::optional<LocalDateTime> now) { fixedNow_ = now; }

private:
    // Back to the device's own clock.
    static void ResetRunState() { fixedNow_.reset(); }
    static inline const engine::RunState runState{&ResetRunState};

    static inline std::optional<LocalDateTime> fixedNow_;
};
