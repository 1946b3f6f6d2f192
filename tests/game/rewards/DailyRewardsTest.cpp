/*
 * Runs the daily reward popup inside a whole HomeScene, on a clock the tests set, and checks both
 * what the player sees and what is stored. A test writes the last day and time into Settings
 * before Start(), because the check happens as the scene comes up. A tap on the button or a press
 * of Back then collects, which stores the new day and time and counts the coins up. Moving the
 * clock after Start() shows at which moment a stored time was taken.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/app/Settings.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/SceneStart.h"
#include "game/audio/SoundManager.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/LocalClock.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// The stored dates are read against this day: the 23rd is yesterday, the 22nd leaves a day out.
// Only the calendar date counts, so a reward stored at 23:59 on the 23rd is followed by a new one
// at 10:30, under eleven hours later.
const LocalDateTime kToday{2026, 12, 24, 10, 30, 0};
const char* const kBody = "Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/";

// Building the world and starting the scene are separate steps, so that a test can seed Settings
// in between.
struct RewardWorld : GameWorld {
    // The run's first home visit at `now`, 0.6 s in: the check has run.
    explicit RewardWorld(LocalDateTime now = kToday) {
        LocalClock::SetNowForTests(now);
        Settings::SetInt("alreadyRated", 1);
    }
    void Start() { gametest::StartIn(*this, "HomeScene", 0.6f); }
    // The comparison is exact, so a popup that is still sliding counts as not shown.
    bool shown() {
        return Find("Canvas/PopUps/DailyReward")->transformAs<RectTransform>()->anchoredPosition().y ==
               DailyRewards::kOpenPositionY;
    }
    std::string money() { return Find(std::string(kBody) + "CoinCounter/MoneyText")->GetComponent<Text>()->text; }
};

// The six-day cycle on calendar dates. The new day is only stored once collected.
TEST(DailyRewards, CycleFollowsTheCalendar) {
    struct Case {
        const char* name;
        // An empty optional leaves the key unwritten, which is a different case from storing a
        // text that can't be read.
        std::optional<int> storedDay;
        std::optional<std::string> storedTime;
        bool bDue;
        // The day held in memory, which may run ahead of the stored one: with day 2 stored
        // yesterday this is 3 while Settings still holds 2 until the player collects.
        int day;
        int storedDayAfter;
    } cases[] = {
        {"first check ever", std::nullopt, std::nullopt, true, 1, 0},
        {"next day", 2, "2026-12-23 23:59:00", true, 3, 2},
        {"day 6, then the next day", 6, "2026-12-23 08:00:00", true, 1, 6},
        {"a day skipped", 4, "2026-12-22 12:00:00", true, 1, 4},
        {"same day again", 3, "2026-12-24 07:00:00", false, 3, 3},
        {"a date in the future", 3, "2026-12-26 07:00:00", false, 0, 0},
        {"unreadable date", 3, "24.12.2026 07:00:00", true, 1, 3},
        {"garbage", 5, "not a date", true, 1, 5},
        {"empty text", 2, "", true, 1, 2},
    };
    for (const Case& c : cases) {
        RewardWorld world;
        if (c.storedDay) Settings::SetInt("LevelReward", *c.storedDay);
        if (c.storedTime) Settings::SetString("VremeIzlaska", *c.storedTime);
        world.Start();
        EXPECT_EQ(world.shown(), c.bDue) << c.name;
        EXPECT_EQ(DailyRewards::LevelReward, c.day) << c.name;
        // The default of -1 tells a missing key from a stored 0, so the first check ever must
        // really write its 0.
        EXPECT_EQ(Settings::GetInt("LevelReward", -1), c.storedDayAfter) << c.name;
        // A time that was never stored is not unreadable, and must not log a warning.
        const bool bUnreadable = c.storedTime && !LocalDateTime::Parse(*c.storedTime);
        EXPECT_EQ(world.LogCount(LogLevel::Warning), bUnreadable ? 1 : 0) << c.name;
        const auto stored = LocalDateTime::Parse(Settings::GetString("VremeIzlaska"));
        ASSERT_TRUE(stored.has_value()) << c.name << ": a readable time is stored";
        // In these cases the check replaces the stored time with the current one. The future date
        // is picked out by its name, so renaming that case would drop it from this check.
        if (!c.storedTime || bUnreadable || std::string(c.name) == "a date in the future") {
            EXPECT_EQ(*stored, kToday) << c.name;
        }
        for (int i = 1; i <= 6; ++i) {
            const bool bLit = world.Find("Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/Days/Day" +
                                         std::to_string(i) + "/Done") != nullptr;
            // The marks run from day 1 up to the due day: for day 3, the first three are lit and
            // the last three are not. With nothing due, none is lit.
            EXPECT_EQ(bLit, c.bDue && i <= c.day) << c.name << ", day " << i;
        }
    }
}

// Day 2 stored yesterday makes this day 3, worth 30 coins, which the counter reaches in ten steps
// of 3.
TEST(DailyRewards, CollectingCountsTheCoinsUpThenCloses) {
    RewardWorld world;
    Settings::SetInt("LevelReward", 2);
    Settings::SetString("VremeIzlaska", "2026-12-23 09:00:00");
    world.Start();
    ASSERT_TRUE(world.shown());
    EXPECT_EQ(world.Find(std::string(kBody) + "Days/Day3/NumberText")->GetComponent<Text>()->text, "30");
    world.Advance(1.1f);  // the check gives input back
    // Half an hour after the start, so the stored 11:00 proves that the time is taken at the press
    // and not at the check.
    LocalClock::SetNowForTests(LocalDateTime{2026, 12, 24, 11, 0, 0});

    world.TapObject(std::string(kBody) + "ButtonCollect");
    EXPECT_TRUE(SoundManager::Instance()->Coins->isPlaying());
    EXPECT_EQ(Settings::GetInt("LevelReward"), 3);
    EXPECT_EQ(Settings::GetString("VremeIzlaska"), "2026-12-24 11:00:00");

    // The first step shows at once, the others 0.07 s apart.
    std::vector<std::string> shownValues{world.money()};
    const float firstStep = world.elapsed();
    float lastStep = firstStep;
    // Ten values have nine waits between them, 0.63 s in all plus the rounding up to whole frames.
    // At 60 frames a second, 72 frames are 1.2 s, enough to also catch a step too many.
    for (int i = 0; i < 12 * 6; ++i) {
        // One frame at a time, so that no value can come and go unseen.
        world.Frames(1);
        if (world.money() == shownValues.back()) continue;
        shownValues.push_back(world.money());
        lastStep = world.elapsed();
    }
    const std::vector<std::string> tenSteps{"3", "6", "9", "12", "15", "18", "21", "24", "27", "30"};
    EXPECT_EQ(shownValues, tenSteps);
    // Each wait ends on the first frame at or after its 0.07 s.
    EXPECT_GE(lastStep - firstStep, 9 * DailyRewards::kCountStepSeconds);
    // Each of the nine waits may overrun by one frame at most.
    EXPECT_LE(lastStep - firstStep, 9 * (DailyRewards::kCountStepSeconds + world.frameSeconds()));

    world.TapObject(std::string(kBody) + "ButtonCollect");  // once per popup
    world.Advance(0.8f);
    EXPECT_FALSE(world.shown());
    EXPECT_EQ(EscapeButtonManager::Top(), "ExitGame");
    EXPECT_EQ(world.money(), "30");
}

// A stored value as the file on disk holds it now, read past the store in memory; empty
// when the file does not have it.
std::string OnDisk(const std::string& key) {
    // A connection of its own sees only what has been committed to the file, not what Settings
    // still holds in memory.
    sqlite3* db = nullptr;
    std::string value;
    if (sqlite3_open_v2(Settings::FilePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        // SQLite owns the column's text and frees it with the statement, so it is copied into the
        // string before the finalize.
        if (row && sqlite3_step(row) == SQLITE_ROW) value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        sqlite3_finalize(row);
    }
    // Outside the if, because SQLite can hand back a handle that needs closing even when the open
    // fails.
    sqlite3_close(db);
    return value;
}

// A phone may end the app at any moment after the press: the collected day and its time
// are in the file at once, not only in memory.
TEST(DailyRewards, ACollectedRewardIsInTheFileAtOnce) {
    RewardWorld world;
    Settings::SetInt("LevelReward", 4);
    Settings::SetString("VremeIzlaska", "2026-12-23 09:00:00");
    // Puts day 4 in the file first, so the 5 read back later can only come from collecting.
    Settings::Save();
    world.Start();
    ASSERT_TRUE(world.shown());
    world.Advance(1.1f);
    LocalClock::SetNowForTests(LocalDateTime{2026, 12, 24, 12, 15, 0});
    world.TapObject(std::string(kBody) + "ButtonCollect");
    EXPECT_EQ(OnDisk("LevelReward"), "5");
    EXPECT_EQ(OnDisk("VremeIzlaska"), "2026-12-24 12:15:00");
}

// With nothing stored this is day 1, worth 10 coins. Back must go to the popup's own handler and
// not on to the one that quits the app.
TEST(DailyRewards, BackCollectsInsteadOfClosing) {
    RewardWorld world;
    world.Start();
    ASSERT_TRUE(world.shown());
    EXPECT_EQ(EscapeButtonManager::Top(), "CloseDailyReward");
    world.PressBack();
    EXPECT_EQ(Settings::GetInt("LevelReward"), 1);
    world.Advance(1.5f);
    EXPECT_FALSE(world.shown());
    EXPECT_EQ(world.money(), "10");
    EXPECT_EQ(EscapeButtonManager::Top(), "ExitGame");
    EXPECT_FALSE(world.engine().quitRequested());
}

TEST(DailyRewards, PausingAndQuittingStoreTheTime) {
    RewardWorld world;
    // A time from the same day, so no reward is due and the stored time can change without
    // collecting.
    Settings::SetString("VremeIzlaska", "2026-12-24 08:00:00");
    world.Start();
    LocalClock::SetNowForTests(LocalDateTime{2026, 12, 24, 21, 0, 0});
    world.engine().BroadcastPause(true);
    EXPECT_EQ(Settings::GetString("VremeIzlaska"), "2026-12-24 21:00:00");
    // A different hour from the pause, so that the value the pause left behind can't pass for the
    // one stored on quitting.
    LocalClock::SetNowForTests(LocalDateTime{2026, 12, 24, 22, 0, 0});
    world.engine().BroadcastQuit();
    EXPECT_EQ(Settings::GetString("VremeIzlaska"), "2026-12-24 22:00:00");
}

}  // namespace
