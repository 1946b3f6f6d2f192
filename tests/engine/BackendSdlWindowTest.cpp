/*
 * Feeds hand-made SDL events to the window backend and compares the engine's input events that
 * come back. The fixture opens the backend without a display; its helpers put mouse, window and
 * key events on SDL's own queue, and Poll collects what the backend made of them. Both tests first
 * make sure the backend exists and poll once to clear what opening the window queued, then push
 * their events and poll again, so that counts and order can be compared exactly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/input/Screen.h"

namespace {

using namespace engine;

// The window backend on SDL's dummy video driver: no display, real event handling.
class SdlWindow : public ::testing::Test {
protected:
    SdlWindow() {
        // Has to come before Create: SDL reads the driver's name from the environment when its
        // video part starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // 800 × 960 is wider than 9:16: the 540 × 960 game area sits 130 pixels in.
        backend = SdlBackend::Create(SdlBackend::Options{800, 960, "Ink Parlour"});
    }
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        // SDL copies the event into its queue, so the caller's local may go out of scope before
        // Poll.
        SDL_PushEvent(&e);
    }
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        Push(e);
    }
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        backend->PollEvents(out);
        return out;
    }

    std::unique_ptr<SdlBackend> backend;
};

TEST_F(SdlWindow, TheGameDrawsOnTheWholeWindowAndTheMouseIsFingerZero) {
    ASSERT_TRUE(backend);
    // No bars: the engine fits its 9:16 frame inside and the backgrounds reach the edges.
    EXPECT_EQ(Screen::width, 800);
    EXPECT_EQ(Screen::height, 960);
    EXPECT_EQ(Screen::dpi, 240.f) << "the 9:16 frame inside is 960 high: a phone of 320 dpi at 1280";
    Poll();  // whatever the window said when it opened

    Mouse(SDL_MOUSEMOTION, 140, 500);      // not held: nothing
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 950);   // 10 pixels in from the window's bottom-left
    Mouse(SDL_MOUSEMOTION, 700, 10);       // held: moves are reported
    Mouse(SDL_MOUSEBUTTONUP, 700, 10);
    Mouse(SDL_MOUSEMOTION, 300, 300);
    const std::vector<InputEvent> events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEventType::PointerDown);
    // SDL counts y down from the top, the engine up from the bottom: 960 - 950 = 10. The x stays
    // 10, not moved by the 130 pixels beside the game area.
    EXPECT_EQ(events[0].position, Vector2(10, 10));
    EXPECT_EQ(events[0].pointerId, 0);
    EXPECT_EQ(events[1].type, InputEventType::PointerMove);
    EXPECT_EQ(events[1].position, Vector2(700, 950));
    EXPECT_EQ(events[2].type, InputEventType::PointerUp);
}

TEST_F(SdlWindow, KeysAndWindowChangesBecomeTheirEvents) {
    ASSERT_TRUE(backend);
    Poll();
    Key(SDLK_ESCAPE);
    Key(SDLK_AC_BACK);
    Key(SDLK_a);
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Window(SDL_WINDOWEVENT_RESTORED);  // not minimised: nothing to resume
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Window(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    // Nine events go in and seven come out: the letter key and the restore without a minimise
    // before it leave nothing.
    const InputEventType expected[] = {InputEventType::BackKey,   InputEventType::BackKey,     InputEventType::FocusLost,
                                       InputEventType::FocusGained, InputEventType::Pause,     InputEventType::Resume,
                                       InputEventType::Quit};
    const std::vector<InputEvent> events = Poll();
    // An ASSERT, because the loop below would index past the expected list if more events came
    // out.
    ASSERT_EQ(events.size(), std::size(expected));
    for (size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].type, expected[i]) << "event " << i;
}

}  // namespace
