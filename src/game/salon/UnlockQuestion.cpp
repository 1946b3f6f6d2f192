/*
 * Asks how a locked item should be unlocked and carries out the answer. Ask remembers the strip,
 * kind and index, fills in the texts and opens the popup; each answer closes the popup before it
 * acts. A refusal or a failed attempt ends in Tell, whose note Update counts down and hides.
 */
#include "game/salon/UnlockQuestion.h"

#include <cstdio>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinPrices.h"
#include "game/coins/Wallet.h"
#include "game/kit/PlayerText.h"
#include "game/salon/ButtonStripMenu.h"

using namespace engine;
using text::Line;

UnlockQuestion::UnlockQuestion() {
    Answer("Watch", &UnlockQuestion::Watch);
    Answer("NotNow", &UnlockQuestion::NotNow);
    Answer("BuyWithCoins", &UnlockQuestion::BuyWithCoins);
}

void UnlockQuestion::Ask(ButtonStripMenu& strip, bool bInk, int index) {
    asker_ = strip;
    bInk_ = bInk;
    index_ = index;
    if (questionText) questionText->text = text::Say(bInk ? Line::UnlockInkQuestion : Line::UnlockDesignQuestion);
    const int price = CoinPrices::PriceOf(bInk ? CoinPrices::kInkGroup : CoinPrices::kDesignGroup);
    if (coinsChoice) coinsChoice->SetActive(Wallet::CanAfford(price));
    if (coinsLabel) {
        char label[64];
        // The line's text is the format string, so it must take exactly one int; a label longer
        // than 63 characters is cut off.
        std::snprintf(label, sizeof label, text::Say(Line::UnlockForCoins), price);
        coinsLabel->text = label;
    }
    if (menuManager && popup) SendMessage(*menuManager, "ShowPopUpMenu", popup);
}

void UnlockQuestion::Close() {
    if (menuManager && popup && popup->activeSelf()) SendMessage(*menuManager, "ClosePopUpMenu", popup);
}

void UnlockQuestion::Watch() {
    Close();
    if (!ButtonStripMenu::RequestRewardedVideo(bInk_, index_)) Tell(text::Say(Line::UnlockNoVideo));
}

void UnlockQuestion::NotNow() {
    Close();
    Tell(text::Say(Line::UnlockKeptLocked));
}

void UnlockQuestion::BuyWithCoins() {
    Close();
    // A strip that is gone and a purchase it turns down both end in the same note.
    if (!asker_ || !asker_->UnlockWithCoins()) Tell(text::Say(Line::UnlockNotEnoughCoins));
}

void UnlockQuestion::Tell(const char* line) {
    if (noteText) noteText->text = line;
    if (note) note->SetActive(true);
    // A new line restarts the full time: a note with 1 s left stays for 2.5 s again.
    noteLeft_ = kNoteSeconds;
}

// The note counts on the unscaled clock: it goes even while a popup holds time still.
void UnlockQuestion::Update() {
    if (noteLeft_ <= 0) return;
    noteLeft_ -= Time::unscaledDeltaTime;
    if (noteLeft_ <= 0 && note) note->SetActive(false);
}
