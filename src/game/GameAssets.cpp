#include "game/GameAssets.h"

#include <initializer_list>

#include "game/audio/AudioSceneBuilder.h"

std::vector<std::string> GameAssets() {
    std::vector<std::string> files;
    for (const char* art : {"boot/intro_background", "boot/logo", "boot/privacy_panel", "boot/button_ok",
                            "boot/button_privacy", "boot/studio_logo", "boot/loading_bar_bg", "boot/loading_bar_fill",
                            "ui/transition_cover", "ui/home_background", "ui/button_play", "ui/button_round",
                            "ui/title_banner"})
        files.push_back(std::string(art) + ".png");
    for (const char* art :
         {"clinic_background", "patient0",     "patient1",      "patient2",     "patient3",     "mouth_open",
          "mouth_open_man",    "tray",         "done_badge",    "soaked_badge", "button_home",  "medical_record",
          "check_box",         "check_mark",   "progress_track", "hand",        "monitor",      "heart",
          "trace",             "blip",         "cuff_band",     "gauge",        "gauge_needle", "bulb",
          "icon_cuff",         "stethoscope",  "chest_piece",   "thermometer",  "cotton_pad",   "cotton_pad_wet",
          "bottle",            "drop",         "syringe",       "syringe_liquid", "plunger",    "icon_syringe"})
        files.push_back("checkup/" + std::string(art) + ".png");
    for (const std::string& sound : SoundManagerClipNames()) files.push_back("sounds/" + sound + ".wav");
    files.push_back("fonts/DejaVuSans.ttf");
    files.push_back("fonts/DejaVuSans-Bold.ttf");
    return files;
}
