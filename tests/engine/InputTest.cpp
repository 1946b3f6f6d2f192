/*
 * Feeds pointer, key and application events to the input system and checks what Input,
 * Application, Screen and a behaviour see of them. An event that is fed takes effect when the next
 * frame runs, and the answers then describe that frame alone. Press, MoveTo and Release are
 * expected to run a frame of their own, so consecutive calls are consecutive frames. Mouse and
 * Phases squeeze the state into short strings to compare.
 */
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"

using namespace uitest;

namespace {

// The mouse state of the frame just run, as "D" (went down), "H" (held), "U" (went up).
std::string Mouse() {
    // The letters are not exclusive: a press reads "DH", and a press and release within one frame
    // reads "DHU".
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += "D";
    if (Input::GetMouseButton(0)) s += "H";
    if (Input::GetMouseButtonUp(0)) s += "U";
    return s.empty() ? "-" : s;
}

std::string Phases() {
    // Indexed by the numeric value of the touch phase, so the order has to match that enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
        // The index is a place in the list, not a finger: once finger 0 is gone, index 0 can be
        // finger 1.
        const Touch t = Input::GetTouch(i);
        if (!s.empty()) s += " ";
        s += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)];
    }
    return s.empty() ? "-" : s;
}

TEST(Input, ButtonAndTouchStateCompareThisFrameWithTheLast) {
    UiWorld w;
    struct Step {
        std::vector<InputEventType> events;
        const char* mouse;
        const char* touches;
    };
    // The steps share one world and build on each other, so their order matters. In the one-frame
    // tap the mouse shows all three states, but a touch has a single phase and shows only Ended.
    const Step steps[] = {
        {{}, "-", "-"},
        {{InputEventType::PointerDown}, "DH", "0:Began"},
        {{}, "H", "0:Stationary"},
        {{InputEventType::PointerMove}, "H", "0:Moved"},
        {{}, "H", "0:Stationary"},
        {{InputEventType::PointerUp}, "U", "0:Ended"},
        {{}, "-", "-"},
        // A tap inside one frame is both a press and a release.
        {{InputEventType::PointerDown, InputEventType::PointerUp}, "DHU", "0:Ended"},
        {{}, "-", "-"},
    };
    int frame = 0;
    for (const Step& s : steps) {
        // The x position grows by one each frame, so the move in frame 3 goes to 103 from the
        // press at 101 and is a real change of place.
        for (InputEventType type : s.events) w.Feed(type, {100.f + frame, 200});
        w.Frame();
        EXPECT_EQ(Mouse(), s.mouse) << "frame " << frame;
        EXPECT_EQ(Phases(), s.touches) << "frame " << frame;
        ++frame;
    }
}

TEST(Input, ThePrimaryFingerDrivesTheMousePosition) {
    UiWorld w;
    w.Press({10, 20});
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    w.Press({300, 400}, 1);
    w.MoveTo({310, 410}, 1);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).position, Vector2(310, 410));
    // Measured against the previous frame: (310, 410) - (300, 400).
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, Vector2(10, 10));
    w.MoveTo({15, 25});
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));
    w.Release({15, 25});
    EXPECT_EQ(Mouse(), "U");
    // The second finger does not become the mouse; the pointer keeps its last place.
    w.MoveTo({320, 420}, 1);
    EXPECT_EQ(Input::mousePosition(), Vector3(15, 25, 0));
    EXPECT_EQ(Mouse(), "-");
    EXPECT_EQ(Phases(), "1:Moved");
}

TEST(Input, WithMultiTouchOffOnlyTheFirstFingerCounts) {
    UiWorld w;
    Input::multiTouchEnabled = false;
    w.Press({10, 10});
    w.Press({200, 200}, 1);
    EXPECT_EQ(Phases(), "0:Stationary");
    w.MoveTo({210, 210}, 1);
    w.Release({10, 10});
    EXPECT_EQ(Phases(), "0:Ended");
    // The second finger stays ignored until it lifts, even with the first one gone.
    w.MoveTo({220, 220}, 1);
    EXPECT_EQ(Phases(), "-");
    w.Release({220, 220}, 1);
    // After lifting, the same finger counts as new. It is now the first one down, so it also
    // drives the mouse, which is therefore not tied to finger 0.
    w.Press({50, 50}, 1);
    EXPECT_EQ(Phases(), "1:Began");
    EXPECT_EQ(Mouse(), "DH");

    // Switched off while two fingers are down, the later one is dropped.
    Input::multiTouchEnabled = true;
    w.Press({60, 60}, 2);
    EXPECT_EQ(Input::touchCount(), 2);
    Input::multiTouchEnabled = false;
    w.Frame();
    EXPECT_EQ(Phases(), "1:Stationary");
    w.Release({60, 60}, 2);
    // A dropped finger's release leaves no trace, not even an Ended entry.
    EXPECT_EQ(Phases(), "1:Stationary");
}

TEST(Input, BackKeyIsDownForOneFrame) {
    UiWorld w;
    w.Feed(InputEventType::BackKey);
    w.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // No key-up event is fed; the key has to clear by itself.
    w.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST(Input, AppEventsReachTheBehavioursTheEngineAndTheScreen) {
    UiWorld w;
    std::vector<std::string> journal;
    struct AppSpy : Behaviour {
        explicit AppSpy(std::vector<std::string>& j) : j_(&j) {}
        void OnApplicationFocus(bool f) override { j_->push_back(f ? "focus" : "no focus"); }
        void OnApplicationPause(bool p) override { j_->push_back(p ? "pause" : "resume"); }
        std::vector<std::string>* j_;
    };
    SceneObject::Create("Spy").AddComponent<AppSpy>(journal);

    w.Press({10, 10});
    w.Feed(InputEventType::FocusLost);
    w.Feed(InputEventType::Pause);
    w.Frame();
    // Losing focus and pausing cancel the touch and let the mouse button up, so nothing stays held
    // while the application is away.
    EXPECT_EQ(Phases(), "0:Canceled");
    EXPECT_EQ(Mouse(), "U");
    EXPECT_FALSE(Application::isFocused());
    w.Feed(InputEventType::Resume);
    w.Feed(InputEventType::FocusGained);
    // A resize carries a size instead of a position, so it is built by hand and fed directly.
    InputEvent resize;
    resize.type = InputEventType::Resize;
    resize.width = 1080;
    resize.height = 1920;
    w.input->Feed(resize);
    w.Frame();
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(Phases(), "-");
    // Events fed before the same frame are delivered in the order they were fed.
    EXPECT_EQ(journal, (std::vector<std::string>{"no focus", "pause", "resume", "focus"}));
    EXPECT_EQ(Screen::width, 1080);
    EXPECT_EQ(Screen::height, 1920);

    EXPECT_FALSE(w.world.engine().quitRequested());
    w.Feed(InputEventType::Quit);
    w.Frame();
    EXPECT_TRUE(w.world.engine().quitRequested());
}

}  // namespace
