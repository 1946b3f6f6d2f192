#pragma once
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace engine {

// Opens addresses with the desktop's opener, xdg-open, which hands them to the browser or
// store the player chose; no shell ever sees the address. An opener that cannot be started,
// or that ends unsuccessfully (no browser, a browser that refuses to run), is said in one
// warning line naming the address.
class DesktopOpener {
public:
    ~DesktopOpener();
    void Open(const std::string& url);
    // Collects openers that have ended and reports the ones that failed; never waits.
    void Reap();

private:
    std::vector<std::pair<pid_t, std::string>> running_;
};

}  // namespace engine
