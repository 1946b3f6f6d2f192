/*
 * Decides whether a daily reward is due, shows the popup, and pays out the coins. TestDailyRewards
 * compares the stored day with today and sets LevelReward, which ShowDailyReward and Collect then
 * use, so it has to run first. Collect stores the day and adds the coins before the counting
 * animation starts, so the animation only changes the number shown. Pausing and quitting store the
 * time that the next test compares with.
 */
#include "game/rewards/DailyRewards.h"

#include <charconv>

#include "engine/anim/Animator.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/coins/Wallet.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/rewards/LocalClock.h"

using namespace engine;

namespace {

constexpr const char* kCloseEntry = "CloseDailyReward";

// Reads the leading digits of the label; without a label or a leading number the result is 0.
int ShownNumber(const Text* text) {
    int value = 0;
    if (text) std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
    return value;
}

}  // namespace

DailyRewards::DailyRewards() {
    Answer("Collect", &DailyRewards::Collect);
    Answer("ShowDailyReward", &DailyRewards::ShowDailyReward);
}

bool DailyRewards::TestDailyRewards() {
    // Both sides are cut to midnight, so calendar days count and not hours: stored at 23:50 and
    // tested at 00:10 the next day, the reward is due.
    const LocalDateTime today = LocalClock::Now().Date();

    if (Settings::HasKey("LevelReward")) {
        LevelReward = Settings::GetInt("LevelReward");
    } else {
        LevelReward = 0;
        Settings::SetInt("LevelReward", 0);
    }

    bool bStoredDate = false;
    if (Settings::HasKey("VremeIzlaska")) {
        timeQuitString = Settings::GetString("VremeIzlaska");
        if (auto stored = LocalDateTime::Parse(timeQuitString)) {
            quitTime = stored->Date();
            bStoredDate = true;
        } else {
            // Unreadable: counted as no stored date, so the check still finishes.
            Log::Warning("Daily reward: can't read the stored time '" + timeQuitString + "', starting the cycle again");
        }
    }
    if (!bStoredDate) Settings::SetString("VremeIzlaska", LocalClock::Now().ToString());

    // Without a readable stored date quitTime is still 0001-01-01, so the next day lies before
    // today and day 1 is offered below.
    const LocalDateTime nextDay = quitTime.AddDays(1);
    if (nextDay == today) {
        // Day 6 is followed by day 1: 5 becomes 6, and 6 becomes 1.
        LevelReward = LevelReward + 1 > 6 ? 1 : LevelReward + 1;
        return true;
    }
    // At least one day was missed. Stored on the 24th and tested on the 26th, nextDay is the 25th,
    // and the cycle restarts at day 1.
    if (nextDay < today) {
        LevelReward = 1;
        return true;
    }
    if (quitTime != today) {
        // The stored day lies ahead (the clock was turned back): start over from today.
        LevelReward = 0;
        Settings::SetInt("LevelReward", 0);
        Settings::SetString("VremeIzlaska", LocalClock::Now().ToString());
        return false;
    }
    return false;
}

void DailyRewards::ShowDailyReward() {
    if (auto* rt = gameObject().transformAs<RectTransform>()) rt->SetAnchoredPosition({0, kOpenPositionY});
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool("IsOpen", true);
    EscapeButtonManager::AddEscapeButonFunction(kCloseEntry);
    // Marks the days reached so far, today's included; the loop after it labels all six, reached
    // or not.
    for (int i = 1; i <= LevelReward && i <= 6; ++i)
        if (SceneObject* day = World::Find("Day" + std::to_string(i)))
            if (auto* animator = day->GetComponent<Animator>()) animator->SetTrigger("EnableImage");
    for (int i = 1; i <= 6; ++i)
        if (SceneObject* day = World::Find("Day" + std::to_string(i)))
            if (Transform* number = day->transform().Find("NumberText"))
                if (auto* label = number->gameObject().GetComponent<Text>())
                    label->text = std::to_string(DailyRewardAmount[static_cast<size_t>(i - 1)]);
}

void DailyRewards::Collect() {
    if (bCollected) return;
    // Set before anything is paid, so a second tap during the animation adds no coins.
    bCollected = true;
    SoundManager::Click();
    Settings::SetString("VremeIzlaska", LocalClock::Now().ToString());
    Settings::SetInt("LevelReward", LevelReward);
    // The coins are the player's from this save on: the day and its coins go together.
    Wallet::Add(TodaysAmount());
    Settings::Save();
    TakeReward();
}

// Day 3 takes index 2 of the table, which is 30.
int DailyRewards::TodaysAmount() {
    // Day 0 (nothing reached) has no amount; the popup still closes.
    return LevelReward >= 1 && LevelReward <= 6 ? DailyRewardAmount[static_cast<size_t>(LevelReward - 1)] : 0;
}

void DailyRewards::TakeReward() {
    // A separate guard from bCollected, since this method is public too: the count runs once.
    if (rewardCompleted) return;
    rewardCompleted = true;
    StartRoutine("moneyCounter", moneyCounter(TodaysAmount()));
    SoundManager::Play(&SoundManager::Coins);
}

Routine DailyRewards::moneyCounter(int amount) {
    int current = ShownNumber(moneyText.Get());
    const int target = current + amount;
    // The loop ends only on exact equality, so amounts must be multiples of ten. 30 counts up in
    // ten steps of 3, about 0.7 s; 25 would give steps of 2 and miss its target. An amount of 0
    // skips the loop and just closes.
    const int step = amount / 10;
    while (current != target && step > 0) {
        current += step;
        if (moneyText) moneyText->text = std::to_string(current);
        co_await WaitSeconds{kCountStepSeconds};
    }
    co_await WaitSeconds{0.2f};
    if (auto* animator = gameObject().GetComponent<Animator>()) animator->SetBool("IsOpen", false);
    // Removes only its own entry: the back key may have taken it already, or another entry may lie
    // on top.
    if (EscapeButtonManager::Top() == kCloseEntry) EscapeButtonManager::Pop();
}

void DailyRewards::StoreQuitTime() {
    Settings::SetString("VremeIzlaska", LocalClock::Now().ToString());
    Settings::Save();
}

void DailyRewards::OnApplicationPause(bool paused) {
    // A paused app can be ended without a quit call, so the time is stored here as well.
    if (paused) StoreQuitTime();
}

void DailyRewards::OnApplicationQuit() { StoreQuitTime(); }
