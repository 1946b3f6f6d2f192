#pragma once
#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Color.h"
#include "game/salon/ButtonStripMenu.h"

namespace engine {
class Transform;
}
class TattooSalonGameplay;

// The strip of the 22 inks shown while colouring: a press on a free ink makes it the
// brush; a press on a locked one offers a rewarded video.
class InkMenuScript : public ButtonStripMenu {
public:
    static constexpr int kInks = 22;

    engine::Ref<TattooSalonGameplay> gameplay;
    engine::Ref<engine::Transform> InkButtonsHolder;  // child k: the button of ink k
    std::vector<engine::Color> InkColors;              // in menu order
    std::array<bool, kInks> unlocked{};
    int inkToUnlock = 0;

    InkMenuScript();

    void Awake() override;
    void Start() override;

    // `number` is the ink's 1-based number.
    void ButtonSelectDecoration(int number);
    void EndWatchingVideoDecoration();
    bool UnlockWithCoins() override;
    void SetButtons();

protected:
    void ChooseItem(int index) override;
    engine::Transform* ButtonsHolder() const override { return InkButtonsHolder.Get(); }
};
