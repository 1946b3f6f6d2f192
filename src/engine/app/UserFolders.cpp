/*
 * Finds the pictures folder by trying sources in order and returning the first absolute path: the
 * environment, then a helper program run as a child process, then a folder under the home. A
 * source that can't be used yields an empty string or a relative path, which moves the search on.
 * The browser build has neither the child process nor the search.
 */
#include "engine/app/UserFolders.h"

#include <cstdlib>
#include <string_view>

#if !defined(__wasi__)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace engine {
namespace {

bool IsAbsolute(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string Home() {
    const char* home = std::getenv("HOME");
    return home && IsAbsolute(home) ? home : "";
}

#if !defined(__wasi__)
// The folder `xdg-user-dir PICTURES` prints; empty when the tool is missing or fails.
std::string AskXdgUserDir() {
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char tool[] = "xdg-user-dir";
    char which[] = "PICTURES";
    char* argv[] = {tool, which, nullptr};
    pid_t child = 0;
    const bool bStarted = posix_spawnp(&child, tool, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end must go before reading starts: while it stays open, read sees no
    // end of the output and would block after the child exits.
    close(out[1]);
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while (bStarted && (n = read(out[0], buffer, sizeof buffer)) > 0 && text.size() < 4096) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    // The output counts only when the child exited by itself with status 0. waitpid also reaps it,
    // so no zombie stays behind.
    if (!bStarted || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}
#endif

}  // namespace

std::string UserFolders::Pictures() {
#if defined(__wasi__)
    return {};
#else
    if (const char* set = std::getenv("XDG_PICTURES_DIR"); set && IsAbsolute(set)) return set;
    const std::string home = Home();
    // Without a configured folder the tool names the home itself: that is no pictures folder.
    const std::string named = AskXdgUserDir();
    if (IsAbsolute(named) && named != home && named != home + "/") return named;
    return home.empty() ? "" : home + "/Pictures";
#endif
}

}  // namespace engine
