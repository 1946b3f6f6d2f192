/*
 * Holds the table of advertised games and picks one by a running index.
 */
#pragma once
// The studio's own games, which the demo networks advertise.
namespace platform::house_ads {

struct Creative {
    const char* icon;  // sprite
    const char* title;
    const char* tagline;
    const char* storeUrl;
};

inline constexpr Creative kCreatives[] = {
    {"games/nail_studio", "Nail Studio", "Paint, polish and sparkle!", "https://inkparlour.example/games/nail-studio"},
    {"games/hair_salon", "Hair Salon", "Cut, curl and colour!", "https://inkparlour.example/games/hair-salon"},
    {"games/cake_shop", "Cake Shop", "Bake the sweetest cakes!", "https://inkparlour.example/games/cake-shop"},
};
// Must equal the number of rows above.
inline constexpr int kCreativeCount = 3;

// Wraps any index into the table: 4 gives 1, and -1 gives 2, as adding the count corrects a
// negative remainder.
inline const Creative& CreativeAt(int index) { return kCreatives[((index % kCreativeCount) + kCreativeCount) % kCreativeCount]; }

}  // namespace platform::house_ads
