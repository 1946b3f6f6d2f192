/*
 * Drives a button with simulated presses, moves and releases, and checks which calls it makes and
 * which tint it shows. ButtonScene adds a Menu and one button to the UI world. A binding finds a
 * Menu operation through the name registered for it, and the operation writes to the scene's
 * journal, so the journal's order is the order of the calls.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"

using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

// The operations a scene's buttons are bound to by name.
class Menu : public Behaviour {
public:
    explicit Menu(Journal& journal) : journal_(&journal) {
        // Ties each name to a method. The three take an int, a string and nothing, so bindings
        // with each kind of argument can be tried.
        Answer("ButtonSelectDecoration", &Menu::ButtonSelectDecoration);
        Answer("ClosePopUpMenuEsc", &Menu::ClosePopUpMenuEsc);
        Answer("btnPlayClick", &Menu::btnPlayClick);
    }
    void ButtonSelectDecoration(int number) { journal_->push_back("select " + std::to_string(number)); }
    void ClosePopUpMenuEsc(const std::string& name) { journal_->push_back("close " + name); }
    void btnPlayClick() { journal_->push_back("play"); }

private:
    // Not owned; the journal has to exist for as long as an operation can be called.
    Journal* journal_;
};

struct ButtonScene : UiWorld {
    ButtonScene() {
        menu = &SceneObject::Create("Canvas Menu");
        menu->AddComponent<Menu>(journal);
        buttonObject = &Box("Button", {0, 0}, {200, 100});
        button = &buttonObject->AddComponent<Button>();
    }
    void Tap(Vector2 at = kCentre) {
        Press(at);
        Release(at);
    }
    // Destroyed before the UiWorld base, so a component must not write to it during the world's
    // teardown.
    Journal journal;
    SceneObject* menu = nullptr;
    SceneObject* buttonObject = nullptr;
    Button* button = nullptr;
};

TEST(UiButton, BindingsReachTheirTargetsByNameWithTheirArguments) {
    ButtonScene w;
    w.button->onClick.AddBinding(*w.menu, "ButtonSelectDecoration", 3);
    w.button->onClick.AddBinding(*w.menu, "ClosePopUpMenuEsc", std::string("PopUpRate"));
    // No one registered this name, so it adds nothing to the journal, and the binding after it
    // must still run.
    w.button->onClick.AddBinding(*w.menu, "NobodyAnswersThis");
    w.button->onClick.AddBinding(*w.menu, "btnPlayClick");
    w.button->onClick.AddListener([&] { w.journal.push_back("listener"); });
    w.Tap();
    EXPECT_EQ(w.journal, (Journal{"select 3", "close PopUpRate", "play", "listener"}));
}

TEST(UiButton, ABindingToADestroyedTargetIsSkipped) {
    ButtonScene w;
    SceneObject& gone = SceneObject::Create("Gone");
    gone.AddComponent<Menu>(w.journal);
    w.button->onClick.AddBinding(gone, "btnPlayClick");
    w.button->onClick.AddBinding(*w.menu, "ButtonSelectDecoration", 7);
    engine::World::Destroy(gone);
    // A frame passes before the tap, so the binding meets a target that is already gone.
    w.Frame();
    w.Tap();
    EXPECT_EQ(w.journal, (Journal{"select 7"}));
}

TEST(UiButton, OnlyAnInteractableButtonClicks) {
    struct Case {
        const char* name;
        bool interactable, groupInteractable, groupEnabled;
        bool clicks;
    };
    // The last case shows that a disabled group has no say: its interactable is false, yet the
    // click goes through.
    for (Case c : {Case{"free", true, true, true, true}, {"switched off", false, true, true, false},
                   {"in a group that is off", true, false, true, false},
                   {"in a disabled group", true, false, false, true}}) {
        ButtonScene w;
        SceneObject& holder = SceneObject::CreateWith<RectTransform>("Holder", &w.root());
        CanvasGroup& group = holder.AddComponent<CanvasGroup>();
        group.interactable = c.groupInteractable;
        group.SetEnabled(c.groupEnabled);
        // The group sits on the parent, so its setting has to reach the button from above.
        w.buttonObject->transform().SetParent(&holder.transform());
        w.button->interactable = c.interactable;
        int clicks = 0;
        w.button->onClick.AddListener([&] { ++clicks; });
        w.Tap();
        EXPECT_EQ(clicks, c.clicks ? 1 : 0) << c.name;
    }
}

TEST(UiButton, TintsWhileHeldOverItAndShowsWhenDisabled) {
    ButtonScene w;
    auto* image = w.buttonObject->GetComponent<Image>();
    // Set far above the 300 pixels moved below, so that sliding off does not turn into a drag.
    w.events->pixelDragThreshold = 1000;
    // Lets 0.2 seconds pass, enough for the fade to end, so that exact colours can be compared.
    auto settled = [&] {
        w.world.Advance(0.2f);
        return image->transitionTint;
    };
    EXPECT_EQ(settled(), w.button->normalColor);
    w.Press(kCentre);
    EXPECT_TRUE(w.button->isPressed());
    EXPECT_NE(image->transitionTint, w.button->normalColor);  // on its way
    EXPECT_EQ(settled(), w.button->pressedColor);
    // The button is 100 high, so 300 from its centre is well outside. Coming back while still held
    // presses it again without a new press.
    w.MoveTo(kCentre + Vector2{0, 300});  // slid off while held
    EXPECT_FALSE(w.button->isPressed());
    EXPECT_EQ(settled(), w.button->normalColor);
    w.MoveTo(kCentre);
    EXPECT_EQ(settled(), w.button->pressedColor);
    w.Release(kCentre);
    EXPECT_EQ(settled(), w.button->normalColor);
    // No pointer event follows, so the button has to notice the changed flag by itself as time
    // advances.
    w.button->interactable = false;
    EXPECT_EQ(settled(), w.button->disabledColor);
    w.button->transition = Button::Transition::None;
    // Without a transition the tint returns to white, even though the button is still not
    // interactable.
    EXPECT_EQ(settled(), Color::white());
}

TEST(UiEventTrigger, BindsPressAndReleaseWithoutTakingDrags) {
    ButtonScene w;
    EventTrigger& arrow = w.buttonObject->AddComponent<EventTrigger>();
    arrow.onPointerDown.AddBinding(*w.menu, "ClosePopUpMenuEsc", std::string("MoveRight"));
    arrow.onPointerUp.AddBinding(*w.menu, "btnPlayClick");
    w.Press(kCentre);
    // Handling press and release must not make the trigger the drag target, so nothing is recorded
    // as being dragged.
    EXPECT_EQ(w.events->pointerEventData().pointerDrag.Get(), nullptr);
    w.Release(kCentre);
    EXPECT_EQ(w.journal, (Journal{"close MoveRight", "play"}));
}

}  // namespace
