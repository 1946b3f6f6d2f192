#pragma once
#include <memory>
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace engine
class UnlockQuestion;

// A horizontal strip of item buttons, half of them locked until a rewarded video unlocks
// them. A press on one of its arrows moves the strip by one button; held on, the strip
// scrolls that way until it is let go. A tap on a locked item asks first whether the
// player wants the video; one that paid opens the item's padlock with a sparkle and a
// sound, and chooses the item.
class ButtonStripMenu : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    std::string scrollMenu;  // "MoveLeft", "MoveRight" or empty: the arrow held down
    float speedSubMenu = 1;  // normalised strip position per second, while held
    engine::Ref<UnlockQuestion> unlockQuestion;
    engine::Ref<engine::ParticleSystem> unlockSparkle;
    std::shared_ptr<engine::Sprite> lockOpenSprite;  // the padlock with its shackle up

    // A press held this long scrolls on; a shorter one only moves one button.
    static constexpr float kHoldSeconds = 0.35f;
    // The one-button move takes this long.
    static constexpr float kStepSeconds = 0.15f;

    // An arrow went down: one button that way, then scrolling while held; the fewer
    // hidden buttons, the slower.
    void ButtonPointerDown(std::string direction);
    void ButtonPointerUp();
    void Update() override;

    // What the ad controller says when a video paid nothing: none was ready, or it was
    // closed before its end.
    void VideoNotReady();
    void VideoClosedEarly();

    // Asks the ad controller for a rewarded video that unlocks item `index` of the ink
    // strip (`bInk`) or the design strip; false (and one log line) without a controller.
    static bool RequestRewardedVideo(bool bInk, int index);
    // Buys the item last asked about with coins at its price and opens its padlock as a
    // video would; false, changing nothing, when the balance is short.
    virtual bool UnlockWithCoins() = 0;

    static constexpr float kUnlockOpenSeconds = 0.7f;

protected:
    // `fullyVisible`: how many buttons the strip shows at once.
    explicit ButtonStripMenu(int fullyVisible);

    // Shows the lock icon (child `lockChild` of each button of `holder`) on every locked item.
    static void ShowLocks(const engine::Transform* holder, std::span<const bool> unlocked, int lockChild);
    // A tap on locked item `index`: the question is asked (without one, the video is
    // asked for at once).
    void OfferUnlock(bool bInk, int index);
    // Item `index` was unlocked by a video: once the video has gone, its padlock (child
    // `lockChild` of its button) opens and fades with a sparkle and a sound, then the item
    // is chosen.
    void CelebrateUnlock(int index, int lockChild);
    // Item `index` chosen as a tap on it chooses it.
    virtual void ChooseItem(int index) = 0;
    virtual engine::Transform* ButtonsHolder() const = 0;

private:
    engine::Routine UnlockMoment(int index, int lockChild);
    // The strip's normalised position of the button grid's `index`th place, and how many
    // places the strip's position is from the start; 0 when nothing is hidden.
    float PositionOfPlace(float index) const;
    float PlacesAt(float position) const;
    void Scroll(float to);

    int fullyVisible_;
    float heldFor_ = 0;
    float stepTo_ = -1;  // where the one-button move goes; negative: none under way
};
