#include "engine/app/QuitSignals.h"

namespace engine {

QuitSignals::QuitSignals() {
    received_ = 0;
    struct sigaction action {};
    action.sa_handler = [](int) { received_ = 1; };
    sigemptyset(&action.sa_mask);
    // Restarts interrupted system calls; back to the default handler after the first one.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
    sigaction(SIGHUP, &action, &previousHup_);
}

QuitSignals::~QuitSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    sigaction(SIGHUP, &previousHup_, nullptr);
}

}  // namespace engine
