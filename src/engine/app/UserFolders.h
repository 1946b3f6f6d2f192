#pragma once
#include <string>

namespace engine {

// The user's own folders, where a player looks for what an app made for them.
class UserFolders {
public:
    // The pictures folder: $XDG_PICTURES_DIR, else what `xdg-user-dir PICTURES` names
    // (run directly, no shell), else $HOME/Pictures. Only absolute paths count; empty when
    // there is no home either, and always in the browser build, which has no such folder.
    static std::string Pictures();
};

}  // namespace engine
