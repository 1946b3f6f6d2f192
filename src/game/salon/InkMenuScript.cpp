/*
 * Colours the ink buttons' swatches, shows their locks from the saved flags, and makes a pressed
 * ink the current one or offers to unlock it. The index of a locked ink waits in inkToUnlock until
 * the video's reward or a coin payment opens it. Both ways end in the same celebration on the
 * button's lock child.
 */
#include "game/salon/InkMenuScript.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/coins/Wallet.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {
constexpr int kUnlockGroup = 2;
constexpr int kSwatchChild = 0;
constexpr int kLockChild = 2;
}  // namespace

InkMenuScript::InkMenuScript() : ButtonStripMenu(4) {
    for (int k = 0; k < kInks; ++k) unlocked[k] = k % 2 == 0;
    Answer("ButtonSelectDecoration", &InkMenuScript::ButtonSelectDecoration);
    Answer("EndWatchingVideoDecoration", &InkMenuScript::EndWatchingVideoDecoration);
    Answer("UnlockWithCoins", &InkMenuScript::UnlockWithCoins);
}

void InkMenuScript::Awake() {
    const Transform* holder = InkButtonsHolder.Get();
    if (!holder) return;
    // The shorter of the button row and the colour list sets the end, so surplus buttons keep the
    // colour they had.
    for (int k = 0; k < holder->childCount() && static_cast<size_t>(k) < InkColors.size(); ++k) {
        const Transform* button = holder->GetChild(k);
        if (button->childCount() > kSwatchChild)
            if (auto* swatch = button->GetChild(kSwatchChild)->gameObject().GetComponent<Image>())
                swatch->color = InkColors[k];
    }
}

void InkMenuScript::Start() {
    GameData::GetUnlocekedItems(kUnlockGroup, unlocked);
    SetButtons();
}

void InkMenuScript::SetButtons() { ShowLocks(InkButtonsHolder.Get(), unlocked, kLockChild); }

void InkMenuScript::ButtonSelectDecoration(int number) {
    // The block is timed from the start, so none of the returns below has to lift it.
    BlockClicks::BlockFor(0.5f);
    const int i = number - 1;
    // Number 1 is index 0; a number of 0 gives -1 and is dropped here.
    if (i < 0 || i >= kInks || static_cast<size_t>(i) >= InkColors.size()) return;
    if (!unlocked[i]) {
        inkToUnlock = i;
        OfferUnlock(true, i);
        return;
    }
    if (gameplay) gameplay->SetInk(InkColors[i]);
    SoundManager::Click();
}

void InkMenuScript::EndWatchingVideoDecoration() {
    if (inkToUnlock < 0 || inkToUnlock >= kInks) return;
    unlocked[inkToUnlock] = true;
    // The flag is set first, so the saved array already holds the new ink.
    GameData::SaveUnlocekedItemsToPP(kUnlockGroup, unlocked);
    CelebrateUnlock(inkToUnlock, kLockChild);
}

bool InkMenuScript::UnlockWithCoins() {
    if (!Wallet::TryUnlockWithCoins(kUnlockGroup, inkToUnlock, unlocked)) return false;
    CelebrateUnlock(inkToUnlock, kLockChild);
    return true;
}

void InkMenuScript::ChooseItem(int index) { ButtonSelectDecoration(index + 1); }
