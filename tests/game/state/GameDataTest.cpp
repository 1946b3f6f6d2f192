/*
 * Checks how unlock flags travel between arrays and the settings store, and what clearing the
 * tattoos leaves behind. Set flags are stored as indices joined by semicolons, under "Data" plus
 * the list number. Reading goes the other way and only ever adds flags to the array it is given.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/app/Settings.h"
#include "engine/gfx/Texture2D.h"
#include "engine/testing/World.h"
#include "game/state/GameData.h"

using engine::Settings;

namespace {

// Each index is followed by a comma, so flags 0 and 7 give "0,7,".
template <size_t N>
std::string SetFlags(const std::array<bool, N>& flags) {
    std::string s;
    for (size_t i = 0; i < N; ++i)
        if (flags[i]) s += std::to_string(i) + ",";
    return s;
}

TEST(GameData, UnlockListRoundTripsThroughTheStore) {
    engine::testing::World world;
    std::array<bool, 6> flags{true, false, true, false, false, true};
    GameData::SaveUnlocekedItemsToPP(2, flags);
    EXPECT_EQ(Settings::GetString("Data2"), "0;2;5");
    std::array<bool, 6> loaded{};
    GameData::GetUnlocekedItems(2, loaded);
    EXPECT_EQ(loaded, flags);

    std::array<bool, 6> none{};
    GameData::SaveUnlocekedItemsToPP(1, none);
    EXPECT_TRUE(Settings::HasKey("Data1"));
    // An absent key would return "x", so this proves the empty list was really stored.
    EXPECT_EQ(Settings::GetString("Data1", "x"), "");
}

TEST(GameData, LoadingMergesAndIgnoresWhatItCannotUse) {
    struct Case {
        const char* text;
        const char* expected;  // indices set in a 32-flag list that had only 7 set
    };
    // Unreadable, empty or overflowing entries count as 0, while out-of-range ones such as 40 and
    // -1 are dropped. A wholly empty string adds nothing.
    for (Case c : {Case{"3;40", "3,7,"}, {"x;4", "0,4,7,"}, {"", "7,"}, {"-1;31", "7,31,"}, {"2;;5", "0,2,5,7,"},
                   {"99999999999;1", "0,1,7,"}, {" 6 ", "6,7,"}}) {
        std::array<bool, 32> flags{};
        flags[7] = true;  // a built-in default is never cleared
        GameData::SetUnlockedFromString(flags, c.text);
        EXPECT_EQ(SetFlags(flags), c.expected) << '"' << c.text << '"';
    }
}

TEST(GameData, ClearTattoosEmptiesImagesButKeepsPlacement) {
    engine::testing::World world;
    GameData::UradjeneTetovaze[0] = engine::Texture2D::Create(2, 2);
    GameData::UradjeneTetovaze[2] = engine::Texture2D::Create(2, 2);
    GameData::UradjeneTetovazeScale[2] = {0.5f, 0.5f, 1};
    GameData::UradjeneTetovazeRotZ[2] = 45;
    GameData::ClearTattoos();
    for (auto& slot : GameData::UradjeneTetovaze) EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(GameData::UradjeneTetovazeScale[2], (engine::Vector3{0.5f, 0.5f, 1}));
    EXPECT_EQ(GameData::UradjeneTetovazeRotZ[2], 45);
}

}  // namespace
