/*
 * Checks how the pictures folder is chosen: an absolute XDG_PICTURES_DIR wins, then the user-dirs
 * file, then Pictures under HOME, and without HOME the answer is empty.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ScopedEnv.h"
#include "engine/app/UserFolders.h"

using engine::UserFolders;
namespace fs = std::filesystem;

namespace {

using Env = testenv::ScopedEnv;

bool HasXdgUserDir() { return std::system("command -v xdg-user-dir >/dev/null 2>&1") == 0; }

// Where the pictures folder is, by what the user's session says.
TEST(UserFolders, PicturesFollowsTheSessionThenTheHome) {
    const std::string home = (fs::temp_directory_path() / ("inkparlour-home-" + std::to_string(getpid()))).string();
    fs::create_directories(home);
    // With XDG_CONFIG_HOME cleared, xdg-user-dir looks in this home's .config, not in the
    // developer's own settings.
    Env h("HOME", home.c_str()), config("XDG_CONFIG_HOME", nullptr);
    {
        Env set("XDG_PICTURES_DIR", "/srv/photos");
        EXPECT_EQ(UserFolders::Pictures(), "/srv/photos") << "the session's own folder";
    }
    {
        Env set("XDG_PICTURES_DIR", "photos");
        EXPECT_EQ(UserFolders::Pictures(), home + "/Pictures") << "a relative path counts for nothing";
    }
    Env unset("XDG_PICTURES_DIR", nullptr);
    EXPECT_EQ(UserFolders::Pictures(), home + "/Pictures") << "nothing set up: the home's Pictures";
    if (HasXdgUserDir()) {
        fs::create_directories(home + "/.config");
        // Written only after the default was checked, since it changes the answer. The temporary
        // stream closes at the semicolon, so the text is on file before the lookup; $HOME stays
        // literal here and expands to the test's home.
        std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        EXPECT_EQ(UserFolders::Pictures(), home + "/Bilder") << "the folder the user's session names";
    }
    {
        Env noHome("HOME", nullptr);
        EXPECT_EQ(UserFolders::Pictures(), "") << "no home, no folder";
    }
    fs::remove_all(home);
}

}  // namespace
