/*
 * Starts one xdg-open child per address and keeps its process id with the address until the child
 * has ended. Every later Open, Reap or destruction collects finished children, so none lingers as
 * a zombie between calls.
 */
#include "engine/backend/sdl/DesktopOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

DesktopOpener::~DesktopOpener() { Reap(); }

void DesktopOpener::Open(const std::string& url) {
    Reap();
    char program[] = "xdg-open";
    std::string arg = url;
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    // The error number comes back as the result, not through errno. A null pid is never stored.
    const int err = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (err != 0) {
        Log::Warning("Couldn't open " + url + ": cannot start xdg-open (" + std::strerror(err) + ")");
        return;
    }
    running_.emplace_back(pid, url);
}

void DesktopOpener::Reap() {
    std::erase_if(running_, [](const std::pair<pid_t, std::string>& child) {
        int status = 0;
        const pid_t done = waitpid(child.first, &status, WNOHANG);
        if (done == 0) return false;
        // A waitpid error (-1) drops the entry silently; only a collected child can be reported.
        if (done == child.first && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            Log::Warning("Couldn't open " + child.second + ": xdg-open " +
                         (WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                            : std::string("was stopped by a signal")));
        return true;
    });
}

}  // namespace engine
