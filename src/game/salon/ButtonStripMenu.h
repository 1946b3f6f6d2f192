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
// them, that scrolls while one of its arrow buttons is held.
class ButtonStripMenu : public engine::Behaviour {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    std::string scrollMenu;  // "MoveLeft", "MoveRight" or empty: the arrow held down
    float speedSubMenu = 1;  // normalised strip position per second

    // An arrow went down: scroll that way; the fewer hidden buttons, the slower.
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
    int fullyVisible_;
};
