/*
 * Scrolls a strip of item buttons and carries a locked item from the offer of a video to the
 * opening of its padlock. An arrow press stores a target one button away in stepTo_, and Update
 * moves the strip there; a press held for kHoldSeconds drops the target and scrolls until release.
 * Scroll positions run from 0 to 1, and PositionOfPlace and PlacesAt convert between them and
 * button places. Subclasses supply the holder of the buttons and what choosing an item does.
 */
#include "game/salon/ButtonStripMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/audio/SoundManager.h"
#include "game/kit/PlayerText.h"
#include "game/salon/UnlockQuestion.h"

using namespace engine;

ButtonStripMenu::ButtonStripMenu(int fullyVisible) : fullyVisible_(fullyVisible) {
    Answer("ButtonPointerDown", &ButtonStripMenu::ButtonPointerDown);
    Answer("ButtonPointerUp", &ButtonStripMenu::ButtonPointerUp);
    Answer("VideoNotReady", &ButtonStripMenu::VideoNotReady);
    Answer("VideoClosedEarly", &ButtonStripMenu::VideoClosedEarly);
}

void ButtonStripMenu::ButtonPointerDown(std::string direction) {
    scrollMenu = std::move(direction);
    const Transform* holder = ButtonsHolder();
    const int count = holder ? holder->childCount() : 0;
    // Scrolling passes about fullyVisible_ buttons per second however long the strip is: with 4
    // visible of 12, the speed is 4 / 8 = 0.5, so the 8 hidden ones take 2 s. With nothing hidden
    // the speed is 1, which also avoids dividing by zero.
    speedSubMenu = count < fullyVisible_ + 1 ? 1.f
                                             : static_cast<float>(fullyVisible_) / static_cast<float>(count - fullyVisible_);
    heldFor_ = 0;
    if (!scrollRect) return;
    // From wherever a drag left it, the move ends on the next button's place that way.
    constexpr float kSlack = 0.01f;
    // Counts from the pending target when a move is under way, so quick presses add up instead of
    // being lost.
    const float places = PlacesAt(stepTo_ >= 0 ? stepTo_ : scrollRect->horizontalNormalizedPosition());
    // From place 2.4, left goes to 2 and right to 3; from 2 exactly, to 1 and 3. The slack treats
    // 2.004 as place 2, so that a press to the left does not end in a move too small to see.
    const float target = scrollMenu == "MoveLeft" ? std::ceil(places - kSlack) - 1 : std::floor(places + kSlack) + 1;
    stepTo_ = std::clamp(PositionOfPlace(target), 0.f, 1.f);
    SoundManager::Play(&SoundManager::ButtonClick2);
}

// Only the hold ends here: stepTo_ stays, so a short press still finishes its move.
void ButtonStripMenu::ButtonPointerUp() { scrollMenu.clear(); }

float ButtonStripMenu::PositionOfPlace(float index) const {
    const Transform* holder = ButtonsHolder();
    const RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
    const RectTransform* view = scrollRect ? (scrollRect->viewport ? scrollRect->viewport.Get()
                                                                   : scrollRect->gameObject().transformAs<RectTransform>())
                                           : nullptr;
    if (!holder || holder->childCount() < 2 || !content || !view) return 0;
    // The gap between the first two buttons stands for all, so the buttons must be evenly spaced.
    // With a pitch of 150 and 600 hidden, place 2 is at 2 * 150 / 600 = 0.5.
    const float pitch = holder->GetChild(1)->localPosition.x - holder->GetChild(0)->localPosition.x;
    const float hidden = content->rect().width - view->rect().width;
    return hidden > 0 ? index * pitch / hidden : 0.f;
}

float ButtonStripMenu::PlacesAt(float position) const {
    const float one = PositionOfPlace(1);
    return one > 0 ? position / one : 0.f;
}

void ButtonStripMenu::Scroll(float to) { scrollRect->SetHorizontalNormalizedPosition(std::clamp(to, 0.f, 1.f)); }

void ButtonStripMenu::Update() {
    if (!scrollRect) return;
    const bool left = scrollMenu == "MoveLeft";
    const bool held = left || scrollMenu == "MoveRight";
    if (held) heldFor_ += Time::deltaTime;
    if (held && heldFor_ >= kHoldSeconds) {
        // Without dropping the target, the strip would travel back to the old step once the arrow
        // is let go.
        stepTo_ = -1;
        const float step = speedSubMenu * Time::deltaTime;
        Scroll(scrollRect->horizontalNormalizedPosition() + (left ? -step : step));
        SoundManager::Play(&SoundManager::ButtonClick2);
        return;
    }
    if (stepTo_ < 0) return;
    const float now = scrollRect->horizontalNormalizedPosition();
    // One place takes kStepSeconds, so a frame of 0.03 s covers a fifth of a place.
    const float most = PositionOfPlace(1) / kStepSeconds * Time::deltaTime;
    // Within one frame's travel the strip lands exactly on the target; otherwise it could swing
    // back and forth around it.
    if (std::fabs(stepTo_ - now) <= most) {
        Scroll(stepTo_);
        stepTo_ = -1;
    } else {
        Scroll(now + (stepTo_ > now ? most : -most));
    }
}

void ButtonStripMenu::ShowLocks(const Transform* holder, std::span<const bool> unlocked, int lockChild) {
    if (!holder) return;
    // Ends with the shorter of the two lists; a button without that child is passed over.
    for (int k = 0; k < holder->childCount() && static_cast<size_t>(k) < unlocked.size(); ++k) {
        const Transform* button = holder->GetChild(k);
        if (lockChild < button->childCount()) button->GetChild(lockChild)->gameObject().SetActive(!unlocked[k]);
    }
}

bool ButtonStripMenu::RequestRewardedVideo(bool bInk, int index) {
    GoogleAdMobController* ads = GoogleAdMobController::instance.Get();
    if (!ads) {
        const std::string kind = bInk ? "ink" : "design";
        Log::Info("Rewarded video for " + kind + " " + std::to_string(index) + ": no ad controller, the " + kind +
                  " stays locked");
        return false;
    }
    // The flags are set as opposites before the ad is asked for, so one from an earlier request
    // cannot linger. The index is used only in the log line above, and true means that the video
    // was asked for, not that it paid.
    ads->bVideoInk = bInk;
    ads->bVideoTattoo = !bInk;
    ads->ShowRewardedAd();
    return true;
}

void ButtonStripMenu::OfferUnlock(bool bInk, int index) {
    if (unlockQuestion)
        unlockQuestion->Ask(*this, bInk, index);
    else
        RequestRewardedVideo(bInk, index);
}

void ButtonStripMenu::VideoNotReady() {
    if (unlockQuestion) unlockQuestion->Tell(text::Say(text::Line::UnlockNoVideo));
}

void ButtonStripMenu::VideoClosedEarly() {
    if (unlockQuestion) unlockQuestion->Tell(text::Say(text::Line::UnlockClosedEarly));
}

void ButtonStripMenu::CelebrateUnlock(int index, int lockChild) {
    // One moment runs at a time: a new unlock replaces the one before.
    StopRoutine("UnlockMoment");
    StartRoutine("UnlockMoment", UnlockMoment(index, lockChild));
}

Routine ButtonStripMenu::UnlockMoment(int index, int lockChild) {
    // The video pays while it is still over the salon: the moment waits until it has gone.
    for (;;) {
        // Looked up again each frame, so the wait also ends if the controller goes away.
        const GoogleAdMobController* ads = GoogleAdMobController::instance.Get();
        if (!ads || !ads->RewardedVideoUp()) break;
        co_await NextFrame{};
    }
    const Transform* holder = ButtonsHolder();
    // Checked after the wait, since the strip may have changed meanwhile; an index outside it ends
    // the moment without choosing anything.
    if (!holder || index < 0 || index >= holder->childCount()) co_return;
    const Transform* button = holder->GetChild(index);
    Ref<Image> lock;
    if (lockChild < button->childCount()) lock = button->GetChild(lockChild)->gameObject().GetComponent<Image>();
    SoundManager::Restart(&SoundManager::UnlockedDecoration);
    if (unlockQuestion) unlockQuestion->Tell(text::Say(text::Line::UnlockDone));
    if (unlockSparkle) {
        unlockSparkle->transform().SetPosition(button->position());
        unlockSparkle->gameObject().SetActive(true);
        unlockSparkle->Play();
    }
    if (lock) {
        // The shackle springs up; the padlock swells, rises and fades.
        const Vector3 scale = lock->transform().localScale;
        const Vector2 at = lock->rectTransform()->anchoredPosition();
        const Color color = lock->color;
        if (lockOpenSprite) lock->sprite = lockOpenSprite;
        // The lock is tested again after each frame's pause, because the icon may be destroyed
        // while the routine is suspended.
        for (float t = 0; t < kUnlockOpenSeconds && lock; t += Time::deltaTime) {
            const float k = t / kUnlockOpenSeconds;
            const float grow = 1 + 0.8f * k;
            lock->transform().localScale = {scale.x * grow, scale.y * grow, scale.z};
            lock->rectTransform()->SetAnchoredPosition(at + Vector2{0, 30 * k});
            // Full alpha for the first half, then a straight fade: at k = 0.75 half is left.
            lock->color = {color.r, color.g, color.b, color.a * (k < 0.5f ? 1.f : 2 * (1 - k))};
            co_await NextFrame{};
        }
        if (lock) {
            // Hidden first, then given back its scale, place and colour, so a later showing does
            // not start swollen and transparent.
            lock->gameObject().SetActive(false);
            lock->transform().localScale = scale;
            lock->rectTransform()->SetAnchoredPosition(at);
            lock->color = color;
        }
    }
    // Reached without a lock icon too: the padlock's animation is skipped, but the item is still
    // chosen.
    ChooseItem(index);
}
