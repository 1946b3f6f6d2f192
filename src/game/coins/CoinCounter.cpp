#include "game/coins/CoinCounter.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/coins/Wallet.h"

using namespace engine;

void CoinCounter::Update() {
    // The text is only rebuilt when the balance changed.
    if (Wallet::Balance() != shown_) Refresh();
}

void CoinCounter::Refresh() {
    shown_ = Wallet::Balance();
    if (label) label->text = std::to_string(shown_);
}
