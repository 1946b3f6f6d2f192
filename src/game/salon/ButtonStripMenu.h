#pragma once
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class ScrollRect;
class Transform;
}  // namespace engine

// A horizontal strip of item buttons, half of them locked until a rewarded video unlocks
// them. A press on one of its arrows moves the strip by one button; held on, the strip
// scrolls that way until it is let go.
class ButtonStripMenu : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    std::string scrollMenu;  // "MoveLeft", "MoveRight" or empty: the arrow held down
    float speedSubMenu = 1;  // normalised strip position per second, while held

    // A press held this long scrolls on; a shorter one only moves one button.
    static constexpr float kHoldSeconds = 0.35f;
    // The one-button move takes this long.
    static constexpr float kStepSeconds = 0.15f;

    // An arrow went down: one button that way, then scrolling while held; the fewer
    // hidden buttons, the slower.
    void ButtonPointerDown(std::string direction);
    void ButtonPointerUp();
    void Update() override;

protected:
    // `fullyVisible`: how many buttons the strip shows at once.
    explicit ButtonStripMenu(int fullyVisible);

    // Shows the lock icon (child `lockChild` of each button of `holder`) on every locked item.
    static void ShowLocks(const engine::Transform* holder, std::span<const bool> unlocked, int lockChild);
    // Asks the ad controller for a rewarded video that unlocks item `index` of the ink
    // strip (`bInk`) or the design strip; without a controller, one log line.
    static void RequestRewardedVideo(bool bInk, int index);
    virtual engine::Transform* ButtonsHolder() const = 0;

private:
    // The strip's normalised position of the button grid's `index`th place, and how many
    // places the strip's position is from the start; 0 when nothing is hidden.
    float PositionOfPlace(float index) const;
    float PlacesAt(float position) const;
    void Scroll(float to);

    int fullyVisible_;
    float heldFor_ = 0;
    float stepTo_ = -1;  // where the one-button move goes; negative: none under way
};
