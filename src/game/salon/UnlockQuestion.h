#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}  // namespace engine
class ButtonStripMenu;

// The question a tap on a locked design or ink asks before any video plays. Its popup's
// "Choices" holds one button per way to answer, each bound to one of the answers below:
// another way to unlock is one more button there and one more answer here. The item
// itself is the asking strip's business; the question only passes the answer on and,
// when nothing was unlocked, says why in a short note over the salon. It sits on the
// note's holder, which stays active, so that the note can go by itself.
class UnlockQuestion : public engine::Behaviour {
public:
    engine::Ref<engine::SceneObject> menuManager;  // the object of the screen's menu manager
    engine::Ref<engine::SceneObject> popup;
    engine::Ref<engine::Text> questionText;
    engine::Ref<engine::SceneObject> note;  // the note's panel, shown for kNoteSeconds
    engine::Ref<engine::Text> noteText;
    // The coin choice, shown only when the player's coins pay for the item.
    engine::Ref<engine::SceneObject> coinsChoice;
    engine::Ref<engine::Text> coinsLabel;

    UnlockQuestion();
    void Update() override;

    // A locked item of `strip` was tapped: an ink (`bInk`) or a design, `index` 0-based.
    void Ask(ButtonStripMenu& strip, bool bInk, int index);
    // The answers.
    void Watch();
    void NotNow();
    void BuyWithCoins();
    // Shows `line` in the note; it goes by itself.
    void Tell(const char* line);

    static constexpr float kNoteSeconds = 2.5f;

private:
    void Close();

    engine::Ref<ButtonStripMenu> asker_;
    bool bInk_ = false;
    int index_ = -1;
    float noteLeft_ = 0;
};
