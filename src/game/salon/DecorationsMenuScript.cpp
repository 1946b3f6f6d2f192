/*
 * Gives the design buttons their pictures, shows their locks from the saved flags, and turns a
 * press into either a stencil or an unlock offer. A press on a locked design stores its index in
 * decorationToUnlock; EndWatchingVideoDecoration and UnlockWithCoins read that index later, so the
 * press has to come before them. Button presses carry 1-based numbers, while the arrays and the
 * stored index are 0-based.
 */
#include "game/salon/DecorationsMenuScript.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/coins/Wallet.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"

using namespace engine;

namespace {
constexpr int kUnlockGroup = 1;
constexpr int kPictureChild = 0;
constexpr int kLockChild = 1;
}  // namespace

DecorationsMenuScript::DecorationsMenuScript() : ButtonStripMenu(3) {
    // Even indexes start free, so designs 1, 3, 5 and so on are open before Start asks for the
    // saved flags.
    for (int k = 0; k < kDesigns; ++k) unlocked[k] = k % 2 == 0;
    Answer("ButtonSelectDecoration", &DecorationsMenuScript::ButtonSelectDecoration);
    Answer("EndWatchingVideoDecoration", &DecorationsMenuScript::EndWatchingVideoDecoration);
    Answer("UnlockWithCoins", &DecorationsMenuScript::UnlockWithCoins);
}

void DecorationsMenuScript::Awake() {
    // The last button keeps the picture it was made with.
    const Transform* holder = DecorationsButtonsHolder.Get();
    if (!holder) return;
    // Stops one short of the child count: with 5 buttons only children 0 to 3 get a picture. A
    // shorter sprite list ends the loop earlier.
    for (int k = 0; k + 1 < holder->childCount() && static_cast<size_t>(k) < tattoos.size(); ++k) {
        const Transform* button = holder->GetChild(k);
        if (button->childCount() > kPictureChild)
            if (auto* picture = button->GetChild(kPictureChild)->gameObject().GetComponent<Image>())
                picture->sprite = tattoos[k];
    }
}

void DecorationsMenuScript::Start() {
    SetDragThreshold();
    GameData::GetUnlocekedItems(kUnlockGroup, unlocked);
    SetButtons();
}

void DecorationsMenuScript::SetDragThreshold() {
    if (!eventSystem)
        if (SceneObject* obj = World::Find("EventSystem")) eventSystem = obj->GetComponent<EventSystem>();
    // Centimetres become pixels through inches: 0.5 cm at 254 dpi gives 0.5 * 254 / 2.54, about 50
    // pixels.
    if (eventSystem) eventSystem->pixelDragThreshold = static_cast<int>(dragThresholdCM * Screen::dpi / inchToCm);
}

void DecorationsMenuScript::SetButtons() { ShowLocks(DecorationsButtonsHolder.Get(), unlocked, kLockChild); }

void DecorationsMenuScript::ButtonSelectDecoration(int number) {
    // A bad number lifts the block at once and a locked design after half a second; the free path
    // does not lift it here.
    BlockClicks::Block(true);
    const int i = number - 1;
    if (i < 0 || i >= kDesigns || static_cast<size_t>(i) >= tattoos.size()) {
        BlockClicks::Block(false);
        return;
    }
    if (!unlocked[i]) {
        decorationToUnlock = i;
        OfferUnlock(false, i);
        BlockClicks::ReleaseAfter(0.5f);
        return;
    }
    if (gameplay) gameplay->ShowStencil(tattoos[i], i);
    SoundManager::Restart(&SoundManager::SelectDecoration);
}

void DecorationsMenuScript::EndWatchingVideoDecoration() {
    Log::Info("UNLOCK DECORATION: ,  " + std::to_string(decorationToUnlock));
    // The index is checked before it is used to write into the array.
    if (decorationToUnlock < 0 || decorationToUnlock >= kDesigns) return;
    unlocked[decorationToUnlock] = true;
    GameData::SaveUnlocekedItemsToPP(kUnlockGroup, unlocked);
    CelebrateUnlock(decorationToUnlock, kLockChild);
}

bool DecorationsMenuScript::UnlockWithCoins() {
    // On failure nothing is celebrated and the false result goes back to the caller.
    if (!Wallet::TryUnlockWithCoins(kUnlockGroup, decorationToUnlock, unlocked)) return false;
    Log::Info("Design " + std::to_string(decorationToUnlock) + " unlocked with coins");
    CelebrateUnlock(decorationToUnlock, kLockChild);
    return true;
}

void DecorationsMenuScript::ChooseItem(int index) { ButtonSelectDecoration(index + 1); }
