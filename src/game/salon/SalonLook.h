#pragma once
// The salon's content: the customers' skin tints, the eight body places with where the
// stencil lies on each, the designs in menu order and the inks. The style note in
// assets/STYLE.md describes the same look for the art.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Color.h"

namespace salon {

inline constexpr int kLocations = 8;

// One body place, by location index: its art and where the stencil paper lies on it. Every
// design's top stays below the machine's highest point (2.2 world units), so that the
// whole stencil can be traced.
struct Place {
    const char* art;                // salon/places/<art>_skin and _clothes
    engine::Vector2 stencilPosition;  // canvas units from the screen's centre
    engine::Vector3 stencilScale;
    float stencilRotation;          // degrees
};

// Location index = what the controller derives from the customer's sex and the place
// (1 forearm, 2 shoulder blade, 3 calf, 4 chest).
inline constexpr Place kPlaces[kLocations] = {
    {"woman_forearm", {0, -20}, {1, 1, 1}, 0},
    {"woman_calf", {10, -20}, {0.9f, 1.08f, 1}, 4},
    {"man_forearm", {0, -40}, {1.08f, 1.1f, 1}, 352},
    {"man_calf", {0, -30}, {1, 1.12f, 1}, 357},
    {"woman_chest", {0, 20}, {1.0f, 0.82f, 1}, 0},
    {"woman_back", {-60, 10}, {0.9f, 0.92f, 1}, 8},
    {"man_chest", {-105, 15}, {0.95f, 0.88f, 1}, 0},
    {"man_back", {-80, -10}, {1.05f, 1.05f, 1}, 6},
};

// The location index of each place (1 forearm, 2 shoulder blade, 3 calf, 4 chest at 0..3),
// for a woman and for a man.
inline constexpr int kWomanPlaces[4] = {0, 5, 1, 4};
inline constexpr int kManPlaces[4] = {2, 7, 3, 6};
constexpr bool IsManPlace(int index) {
    for (int man : kManPlaces)
        if (man == index) return true;
    return false;
}

// The skin of a place is one drawing for its sex, tinted; its clothes are the customer's
// own (salon/places/<art>_clothes<customer>), in the colours the customer wears everywhere.
inline std::string SkinArt(int index) { return std::string("salon/places/") + kPlaces[index].art + "_skin"; }
inline std::string ClothesArt(int index, int customer) {
    return std::string("salon/places/") + kPlaces[index].art + "_clothes" + std::to_string(customer);
}

// Skin tint per customer (0 and 2 women, 1 and 3 men), multiplied into the white skin art.
inline constexpr engine::Color kSkinTints[4] = {
    engine::Color::FromHex(0xF9D7C0),  // light
    engine::Color::FromHex(0xE8B48F),  // medium
    engine::Color::FromHex(0x8D5A3C),  // deep
    engine::Color::FromHex(0xC68863),  // tan
};

inline constexpr const char* kDesignNames[32] = {
    "dagger", "heart",    "feather", "anchor",  "bolt",    "rose",    "butterfly", "star",
    "moon",   "lotus",    "cat",     "koi",     "skull",   "sun",     "hexagon",   "snake",
    "diamond", "paw",     "cherries", "love",   "swallow", "crown",   "compass",   "mushroom",
    "flame",  "cactus",   "wings",   "leaf",    "planet",  "triangle", "mom",      "daisy",
};
// The art of design k (0..31, menu order): salon/designs/<two digits>_<name>.
inline std::string DesignArt(int k) {
    return std::string("salon/designs/") + static_cast<char>('0' + k / 10) + static_cast<char>('0' + k % 10) + "_" +
           kDesignNames[k];
}

inline constexpr engine::Color kInks[22] = {
    engine::Color::FromHex(0xE8363B), engine::Color::FromHex(0xFF6F61), engine::Color::FromHex(0xFF9A3C),
    engine::Color::FromHex(0xFFC857), engine::Color::FromHex(0xF4E04D), engine::Color::FromHex(0xB5D94A),
    engine::Color::FromHex(0x4CB963), engine::Color::FromHex(0x1C8A5A), engine::Color::FromHex(0x2BB3A8),
    engine::Color::FromHex(0x7FD8CF), engine::Color::FromHex(0x3FA7E0), engine::Color::FromHex(0x2E5EAA),
    engine::Color::FromHex(0x1F3A70), engine::Color::FromHex(0x6E4486), engine::Color::FromHex(0x9B5DE5),
    engine::Color::FromHex(0xC77DFF), engine::Color::FromHex(0xF15BB5), engine::Color::FromHex(0xF7B2BD),
    engine::Color::FromHex(0x9E6547), engine::Color::FromHex(0xC98B66), engine::Color::FromHex(0x8A8D91),
    engine::Color::FromHex(0x3A3541),
};

// The stencil reads as transfer ink: lavender over its pale fills, near black on its lines.
inline constexpr engine::Color kStencilTint{0.58f, 0.45f, 0.95f, 1};
inline constexpr engine::Color kSparkleStart{1.f, 0.95f, 0.7f, 1.f};
inline constexpr engine::Color kSparkleEnd{0.5f, 0.85f, 1.f, 0.f};
// The padlock's sparkle when a video unlocked an item: gold fading to coral.
inline constexpr engine::Color kUnlockSparkleStart = engine::Color::FromHex(0xFFC857);
inline constexpr engine::Color kUnlockSparkleEnd{1.f, 0.44f, 0.38f, 0.f};
// The needle tip in the machine's art ("salon/tattoo_machine"), as a share of its width
// and height from the lower left: the machine's own point.
inline constexpr engine::Vector2 kMachineTip{0.15f, 0.1f};
// The stencil lines still to trace, pulsing once the tracing stalls: gold, bright on every skin.
inline constexpr engine::Color kLeftoverColour = engine::Color::FromHex(0xFFC857);

}  // namespace salon
