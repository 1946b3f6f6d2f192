#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "game/rewards/LocalDateTime.h"

namespace engine {
class Text;
}

// The daily reward "PopUps/DailyReward": a six-day cycle of growing coin amounts,
// offered when the player comes back on a new calendar day. Collecting adds the day's
// coins to the player's balance and counts them up on the popup.
class DailyRewards : public engine::Behaviour {
public:
    static inline const std::array<int, 6> DailyRewardAmount{10, 20, 30, 40, 50, 60};
    static inline int LevelReward = 0;  // the day of the cycle reached, 0..6
    bool rewardCompleted = false;
    engine::Ref<engine::Text> moneyText;
    LocalDateTime quitTime;  // 0001-01-01 until a stored one is read
    std::string timeQuitString;
    bool bCollected = false;

    DailyRewards();

    // Whether the popup is due today; moves the cycle on (stored only when collected).
    bool TestDailyRewards();
    void ShowDailyReward();
    void Collect();
    void TakeReward();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static constexpr float kCountStepSeconds = 0.07f;
    static constexpr float kOpenPositionY = 1970;

private:
    // Back to a fresh start of the app: no day reached.
    static void ResetRunState() { LevelReward = 0; }
    static inline const engine::RunState runState{&ResetRunState};

    static int TodaysAmount();
    engine::Routine moneyCounter(int amount);
    static void StoreQuitTime();
};
