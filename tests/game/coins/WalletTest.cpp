#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "game/GameWorld.h"
#include "game/SceneStart.h"
#include "game/coins/CoinPrices.h"
#include "game/coins/Wallet.h"
#include "game/rewards/LocalClock.h"
#include "game/salon/DecorationsMenuScript.h"
#include "game/state/GameData.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// The designs a fresh menu has: every other one is free.
std::array<bool, DecorationsMenuScript::kDesigns> FreshDesigns() {
    std::array<bool, DecorationsMenuScript::kDesigns> flags{};
    for (size_t k = 0; k < flags.size(); k += 2) flags[k] = true;
    return flags;
}

// The balance as the next start of the game reads it.
int StoredBalance(const std::string& dir) {
    Settings::Close();
    Settings::Open(dir);
    return Wallet::Balance();
}

// Each case starts from a stored balance (or a damaged one), does one thing and checks
// the balance, design 1's lock and the warnings, in memory and after the store is read again.
TEST(Wallet, CoinCases) {
    enum class Stored { Coins, Text, Negative, None };
    enum class Act { CollectDay3, BuyDesign, BuyInk, Nothing };
    struct Case {
        const char* name;
        Stored stored;
        int coins;
        Act act;
        bool bBought;
        int balanceAfter;
        int warnings;
    } cases[] = {
        {"collect day 3 into an empty wallet", Stored::None, 0, Act::CollectDay3, false, 30, 0},
        {"collect on top of a balance", Stored::Coins, 25, Act::CollectDay3, false, 55, 0},
        {"spend on a design", Stored::Coins, 45, Act::BuyDesign, true, 45 - CoinPrices::kDesignPrice, 0},
        {"spend the exact price", Stored::Coins, CoinPrices::kDesignPrice, Act::BuyDesign, true, 0, 0},
        {"spend on an ink", Stored::Coins, 12, Act::BuyInk, true, 12 - CoinPrices::kInkPrice, 0},
        {"not enough for a design", Stored::Coins, CoinPrices::kDesignPrice - 1, Act::BuyDesign, false,
         CoinPrices::kDesignPrice - 1, 0},
        {"nothing at all", Stored::None, 0, Act::BuyInk, false, 0, 0},
        {"damaged: text", Stored::Text, 0, Act::Nothing, false, 0, 1},
        {"damaged: negative", Stored::Negative, 0, Act::Nothing, false, 0, 1},
        {"damaged, then a collect writes a sound one", Stored::Text, 0, Act::CollectDay3, false, 30, 1},
        {"damaged cannot buy", Stored::Negative, 0, Act::BuyInk, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        if (c.stored == Stored::Coins) Settings::SetInt(Wallet::kBalanceKey, c.coins);
        if (c.stored == Stored::Text) Settings::SetString(Wallet::kBalanceKey, "lots");
        if (c.stored == Stored::Negative) Settings::SetInt(Wallet::kBalanceKey, -40);
        ASSERT_TRUE(Settings::Save());

        auto designs = FreshDesigns();
        std::array<bool, 22> inks{};
        bool bBought = false;
        switch (c.act) {
            case Act::CollectDay3: {
                LocalClock::SetNowForTests(LocalDateTime{2026, 12, 24, 10, 0, 0});
                Settings::SetInt("alreadyRated", 1);
                Settings::SetInt("LevelReward", 2);
                Settings::SetString("VremeIzlaska", "2026-12-23 09:00:00");
                gametest::StartIn(world, "HomeScene", 1.7f);
                world.TapObject("Canvas/PopUps/DailyReward/Content/AnimationHolder/Body/ButtonCollect");
                break;
            }
            case Act::BuyDesign: bBought = Wallet::TryUnlockWithCoins(CoinPrices::kDesignGroup, 1, designs); break;
            case Act::BuyInk: bBought = Wallet::TryUnlockWithCoins(CoinPrices::kInkGroup, 1, inks); break;
            case Act::Nothing: break;
        }
        EXPECT_EQ(bBought, c.bBought);
        EXPECT_EQ(Wallet::Balance(), c.balanceAfter);
        EXPECT_EQ(Wallet::Balance(), c.balanceAfter) << "a second read warns no more";
        const bool bOnDesigns = c.act == Act::BuyDesign;
        EXPECT_EQ(bOnDesigns ? designs[1] : inks[1], c.bBought);
        // What was bought is in the store, with the coins it cost; what was not, is not.
        std::array<bool, DecorationsMenuScript::kDesigns> stored{};
        GameData::GetUnlocekedItems(bOnDesigns ? CoinPrices::kDesignGroup : CoinPrices::kInkGroup, stored);
        EXPECT_EQ(stored[1], c.bBought);
        if (c.act != Act::Nothing) {
            EXPECT_EQ(StoredBalance(world.dataDir()), c.balanceAfter);
        }
        EXPECT_EQ(world.LogCount(LogLevel::Warning), c.warnings);
    }
}

TEST(Wallet, AnItemAlreadyUnlockedOrOutOfRangeCostsNothing) {
    GameWorld world;
    Settings::SetInt(Wallet::kBalanceKey, 100);
    auto designs = FreshDesigns();
    EXPECT_FALSE(Wallet::TryUnlockWithCoins(CoinPrices::kDesignGroup, 0, designs));
    EXPECT_FALSE(Wallet::TryUnlockWithCoins(CoinPrices::kDesignGroup, -1, designs));
    EXPECT_FALSE(Wallet::TryUnlockWithCoins(CoinPrices::kDesignGroup, DecorationsMenuScript::kDesigns, designs));
    EXPECT_FALSE(Wallet::TryUnlockWithCoins(7, 1, designs)) << "a group that sells nothing";
    EXPECT_EQ(Wallet::Balance(), 100);
    EXPECT_EQ(designs, FreshDesigns());
}

// The game killed outright while it buys design after design: whenever the kill comes,
// the store holds exactly as many coins fewer as it holds designs bought, never coins
// gone without the design or a design without its coins.
TEST(Wallet, AKillBetweenSpendingAndUnlockingLosesNeitherOrBoth) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("inkparlour-wallet-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    constexpr int kStart = 100000;
    Settings::Open(dir.string());
    Settings::SetInt(Wallet::kBalanceKey, kStart);
    GameData::SaveUnlocekedItemsToPP(CoinPrices::kDesignGroup, FreshDesigns());
    ASSERT_TRUE(Settings::Save());
    Settings::Close();

    std::mt19937 moments(20270102);
    int kills = 0;
    for (int round = 0; round < 6; ++round) {
        const pid_t child = fork();
        if (child == 0) {
            // Buys the locked designs one by one, round after round, as fast as it can.
            Settings::Open(dir.string());
            for (;;) {
                auto designs = FreshDesigns();
                GameData::GetUnlocekedItems(CoinPrices::kDesignGroup, designs);
                bool bAny = false;
                for (int k = 1; k < DecorationsMenuScript::kDesigns && !bAny; k += 2)
                    bAny = Wallet::TryUnlockWithCoins(CoinPrices::kDesignGroup, k, designs);
                if (!bAny) {
                    // All bought: lock them again in the store, keeping the coins as they are.
                    GameData::SaveUnlocekedItemsToPP(CoinPrices::kDesignGroup, FreshDesigns());
                    Settings::SetInt("Refunds", Settings::GetInt("Refunds") + 1);
                    Settings::Save();
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + moments() % 30000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        kills += WIFSIGNALED(status) ? 1 : 0;

        Settings::Open(dir.string());
        auto designs = FreshDesigns();
        GameData::GetUnlocekedItems(CoinPrices::kDesignGroup, designs);
        int bought = 0;
        for (int k = 1; k < DecorationsMenuScript::kDesigns; k += 2) bought += designs[k] ? 1 : 0;
        bought += Settings::GetInt("Refunds") * (DecorationsMenuScript::kDesigns / 2);
        EXPECT_EQ(Wallet::Balance(), kStart - bought * CoinPrices::kDesignPrice) << "round " << round;
        Settings::Close();
    }
    EXPECT_EQ(kills, 6);
    std::filesystem::remove_all(dir);
}

}  // namespace
