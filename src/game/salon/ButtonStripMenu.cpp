/*
 * Scrolls a row of buttons while an arrow is held, and gives the menus built on it their lock
 * icons and video requests. A press stores the direction and works out a speed from the current
 * button count; Update then moves the strip each frame until the release empties the direction.
 * The derived class supplies the holder whose children are counted.
 */
#include "game/salon/ButtonStripMenu.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/audio/SoundManager.h"

using namespace engine;

ButtonStripMenu::ButtonStripMenu(int fullyVisible) : fullyVisible_(fullyVisible) {
    Answer("ButtonPointerDown", &ButtonStripMenu::ButtonPointerDown);
    Answer("ButtonPointerUp", &ButtonStripMenu::ButtonPointerUp);
}

void ButtonStripMenu::ButtonPointerDown(std::string direction) {
    scrollMenu = std::move(direction);
    const Transform* holder = ButtonsHolder();
    const int count = holder ? holder->childCount() : 0;
    // The more buttons are hidden, the smaller the normalised speed: 32 buttons with 3 visible
    // give 3 / 29, about 0.10 per second, or roughly three buttons a second. The first case also
    // keeps the divisor above zero.
    speedSubMenu = count < fullyVisible_ + 1 ? 1.f
                                             : static_cast<float>(fullyVisible_) / static_cast<float>(count - fullyVisible_);
}

void ButtonStripMenu::ButtonPointerUp() { scrollMenu.clear(); }

void ButtonStripMenu::Update() {
    const bool left = scrollMenu == "MoveLeft";
    if (!left && scrollMenu != "MoveRight") return;
    if (scrollRect) {
        const float step = speedSubMenu * Time::deltaTime;
        const float position = scrollRect->horizontalNormalizedPosition() + (left ? -step : step);
        scrollRect->SetHorizontalNormalizedPosition(position < 0 ? 0 : (position > 1 ? 1 : position));
    }
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_Sound(sm->ButtonClick2);
}

void ButtonStripMenu::ShowLocks(const Transform* holder, std::span<const bool> unlocked, int lockChild) {
    if (!holder) return;
    for (int k = 0; k < holder->childCount() && static_cast<size_t>(k) < unlocked.size(); ++k) {
        const Transform* button = holder->GetChild(k);
        if (lockChild < button->childCount()) button->GetChild(lockChild)->gameObject().SetActive(!unlocked[k]);
    }
}

void ButtonStripMenu::RequestRewardedVideo(bool bInk, int index) {
    GoogleAdMobController* ads = GoogleAdMobController::instance.Get();
    if (!ads) {
        const std::string kind = bInk ? "ink" : "design";
        Log::Info("Rewarded video for " + kind + " " + std::to_string(index) + ": no ad controller, the " + kind +
                  " stays locked");
        return;
    }
    // Exactly one of the two flags is true, and both are set before the ad is asked for. The index
    // is not passed on, so the caller has to remember it.
    ads->bVideoInk = bInk;
    ads->bVideoTattoo = !bInk;
    ads->ShowRewardedAd();
}
