#include "game/coins/Wallet.h"

#include <limits>

#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "game/coins/CoinPrices.h"
#include "game/state/GameData.h"

using namespace engine;

int Wallet::Balance() {
    if (!Settings::HasKey(kBalanceKey)) return 0;
    // A text value reads as the default, so -1 stands for both a wrong type and a negative.
    const int stored = Settings::GetInt(kBalanceKey, -1);
    if (stored >= 0) return stored;
    if (!bDamageReported) {
        bDamageReported = true;
        Log::Warning("Coins: the stored balance is not a count of coins, counting it as 0");
    }
    return 0;
}

void Wallet::SetBalance(int coins) { Settings::SetInt(kBalanceKey, coins < 0 ? 0 : coins); }

void Wallet::Add(int coins) {
    if (coins <= 0) return;
    const int balance = Balance();
    const int room = std::numeric_limits<int>::max() - balance;
    SetBalance(coins > room ? std::numeric_limits<int>::max() : balance + coins);
}

bool Wallet::TryUnlockWithCoins(int group, int index, std::span<bool> unlocked) {
    const int price = CoinPrices::PriceOf(group);
    if (index < 0 || static_cast<size_t>(index) >= unlocked.size() || unlocked[index]) return false;
    if (!CanAfford(price)) return false;
    unlocked[index] = true;
    SetBalance(Balance() - price);
    GameData::SaveUnlocekedItemsToPP(group, unlocked);
    // One save writes the balance and the list in one transaction.
    Settings::Save();
    return true;
}
