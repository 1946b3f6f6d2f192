#pragma once
#include <signal.h>

namespace engine {

// SIGINT, SIGTERM and SIGHUP (the terminal or session going away) as a normal quit, for
// as long as an instance lives. The handler only
// raises a flag (all a signal handler may safely do); the host's frame loop sees it and
// quits as the game itself would, so behaviours hear of the quit and the store is saved.
// A second signal of the same kind ends the process at once, as it would by default, for
// a quit that hangs. One instance at a time; the old handlers come back when it ends.
class QuitSignals {
public:
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    // Whether one of them arrived since the instance was made.
    static bool Received() { return received_ != 0; }

private:
    static inline volatile sig_atomic_t received_ = 0;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
    struct sigaction previousHup_ {};
};

}  // namespace engine
