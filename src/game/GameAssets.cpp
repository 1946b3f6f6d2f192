/*
 * Builds one flat list of file paths, pictures first, then sounds, then fonts. The check-up, boot,
 * menu, reward and ad pictures are named here, while the location, salon and audio code hand over
 * their own names, so a name added to those lists needs no edit here. The sources may overlap, so
 * a last pass drops repeats. Nothing is opened or checked; the caller gets plain strings.
 */
#include "game/GameAssets.h"

#include <initializer_list>
#include <set>

#include "game/audio/AudioSceneBuilder.h"
#include "game/location/LocationSceneBuilder.h"
#include "game/salon/SalonSceneBuilder.h"

std::vector<std::string> GameAssets() {
    std::vector<std::string> files;
    for (const char* art : {"boot/intro_background", "boot/logo", "boot/privacy_panel", "boot/button_ok",
                            "boot/button_privacy", "boot/studio_logo", "boot/loading_bar_bg", "boot/loading_bar_fill",
                            "ui/transition_cover", "ui/home_background", "ui/button_play", "ui/button_round",
                            "ui/button_pill", "ui/button_close", "ui/popup_panel", "ui/title_banner",
                            "ui/select_background", "ui/icon_sound", "ui/icon_sound_off", "ui/icon_star",
                            "ui/icon_more_games", "ui/icon_gallery", "ui/icon_home", "ui/icon_arrow_left", "ui/icon_arrow_right",
                            "rewards/star_empty", "rewards/star_full", "rewards/reward_panel", "rewards/day_tile",
                            "rewards/day_done", "rewards/coin", "rewards/coin_counter", "customers/customer0",
                            "customers/customer1", "customers/customer2", "customers/customer3",
                            "customers/panel_frame", "customers/panel_frame_selected", "customers/name_plate",
                            "games/nail_studio", "games/hair_salon", "games/cake_shop"})
        files.push_back(std::string(art) + ".png");
    // These names carry their folder but no extension, like the literals above.
    for (const std::string& art : LocationSceneArt()) files.push_back(art + ".png");
    // The salon's art, which the place pictures are cut from too.
    for (const std::string& art : SalonSceneArt()) files.push_back(art + ".png");
    for (const char* art : {"ads/house_ad_card", "ads/house_ad_glow", "ads/ad_badge", "ads/house_banner",
                            "ads/banner_play", "ads/promo_strip", "ads/icon_privacy"})
        files.push_back(std::string(art) + ".png");
    // Bare names: the folder goes in front as each is added, so "tray" becomes "checkup/tray.png".
    for (const char* art :
         {"clinic_background", "patient0",     "patient1",      "patient2",     "patient3",     "mouth_open",
          "mouth_open_man",    "tray",         "done_badge",    "soaked_badge", "button_home",  "medical_record",
          "check_box",         "check_mark",   "progress_track", "hand",        "monitor",      "heart",
          "trace",             "blip",         "cuff_band",     "gauge",        "gauge_needle", "bulb",
          "icon_cuff",         "stethoscope",  "chest_piece",   "thermometer",  "cotton_pad",   "cotton_pad_wet",
          "bottle",            "drop",         "syringe",       "syringe_liquid", "plunger",    "icon_syringe"})
        files.push_back("checkup/" + std::string(art) + ".png");
    for (const std::string& sound : SoundManagerClipNames()) files.push_back("sounds/" + sound + ".wav");
    // The two faces that Text falls back on when no font is set, regular and bold.
    files.push_back("fonts/DejaVuSans.ttf");
    files.push_back("fonts/DejaVuSans-Bold.ttf");
    // Screens share art (the pill buttons, the banner): each file is read once.
    std::set<std::string> seen;
    // insert() reports false for a name already in the set, so the first copy stays where it is
    // and later ones go: a, b, a becomes a, b. The set holds its own copies, so strings moved by
    // the erase do not disturb it.
    std::erase_if(files, [&seen](const std::string& file) { return !seen.insert(file).second; });
    return files;
}
