#include "game/GameAssets.h"

#include <initializer_list>

#include "game/audio/AudioSceneBuilder.h"
#include "game/location/LocationSceneBuilder.h"

std::vector<std::string> GameAssets() {
    std::vector<std::string> files;
    for (const char* art : {"boot/intro_background", "boot/logo", "boot/privacy_panel", "boot/button_ok",
                            "boot/button_privacy", "boot/studio_logo", "boot/loading_bar_bg", "boot/loading_bar_fill",
                            "ui/transition_cover", "ui/home_background", "ui/button_play"})
        files.push_back(std::string(art) + ".png");
    for (const std::string& art : LocationSceneArt()) files.push_back(art + ".png");
    for (const std::string& sound : SoundManagerClipNames()) files.push_back("sounds/" + sound + ".wav");
    files.push_back("fonts/DejaVuSans.ttf");
    files.push_back("fonts/DejaVuSans-Bold.ttf");
    return files;
}
