#pragma once
#include <span>
#include <string>

#include "engine/core/RunState.h"

// The player's coins: earned with the daily reward, spent on locked designs and inks. The
// balance lives in the settings store under its own key, so it outlives the app; it never
// goes below 0. A stored balance that is not a whole number of 0 or more reads as 0, with
// one warning a run, and the next change writes a sound one over it. Only static state,
// never created.
class Wallet {
public:
    static constexpr const char* kBalanceKey = "CoinBalance";

    static int Balance();
    static bool CanAfford(int price) { return price > 0 && Balance() >= price; }

    // Adds earned coins in memory; the caller saves with whatever else it stores.
    static void Add(int coins);

    // Item `index` of unlock `group` (1 designs, 2 inks; `unlocked` its menu's flags) bought
    // at the group's price: the coins go, the flag is set and the group's list is stored,
    // and both are saved in one save of the store, so that a kill at any moment keeps
    // either the coins or the item, never neither. False, changing nothing, when the item
    // is already unlocked, out of range, or the balance is short.
    static bool TryUnlockWithCoins(int group, int index, std::span<bool> unlocked);

private:
    static void SetBalance(int coins);
    static inline bool bDamageReported = false;
    static void ResetRunState() { bDamageReported = false; }
    static inline const engine::RunState runState{&ResetRunState};
};
