#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/salon/ButtonStripMenu.h"

namespace engine {
class EventSystem;
class Sprite;
class Transform;
}  // namespace engine
class TattooSalonGameplay;

// The strip of the 32 tattoo designs shown when the salon opens: a press on a free design
// starts its stencil; a press on a locked one offers a rewarded video.
class DecorationsMenuScript : public ButtonStripMenu {
public:
    static constexpr int kDesigns = 32;

    engine::Ref<TattooSalonGameplay> gameplay;
    engine::Ref<engine::Transform> DecorationsButtonsHolder;  // child k: the button of design k
    std::vector<std::shared_ptr<engine::Sprite>> tattoos;     // the designs, in menu order
    std::array<bool, kDesigns> unlocked{};
    int decorationToUnlock = 0;
    static constexpr float inchToCm = 2.54f;
    engine::Ref<engine::EventSystem> eventSystem;
    float dragThresholdCM = 0.5f;

    DecorationsMenuScript();

    void Awake() override;
    void Start() override;

    // `number` is the design's 1-based number.
    void ButtonSelectDecoration(int number);
    // The rewarded video for the requested design granted its reward.
    void EndWatchingVideoDecoration();
    bool UnlockWithCoins() override;
    void SetButtons();
    void SetDragThreshold();

protected:
    void ChooseItem(int index) override;
    engine::Transform* ButtonsHolder() const override { return DecorationsButtonsHolder.Get(); }
};
