/*
 * Gathers a frame's input events into one ordered list and applies them one by one to Input, the
 * pointer dispatch, Screen and the engine. Feed queues events; OnInput puts them ahead of the
 * backend's and runs Apply on each. The list stays in frame_ until the next step, so that others
 * can read what was applied.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerDispatch.h"
#include "engine/input/Screen.h"
#include "engine/platform/Backend.h"

namespace engine {

InputSystem::InputSystem(Backend* backend) : backend_(backend) {
    Input::Reset();
    Input::SetFocused(true);
    if (backend_) {
        Screen::width = backend_->screenWidth();
        Screen::height = backend_->screenHeight();
        Screen::dpi = backend_->dpi();
        Screen::safeInsets = {};  // until a backend that knows of any reports them
    }
    fed_.reserve(64);
    frame_.reserve(64);
}

void InputSystem::Feed(const InputEvent& event) { fed_.push_back(event); }

void InputSystem::OnInput() {
    Input::BeginFrame();
    // Events fed during the last frame happened before what the platform gathered since.
    frame_.assign(fed_.begin(), fed_.end());
    // Emptied before anything is applied, so an event fed from within Apply waits for the next
    // step and leaves the loop's list untouched.
    fed_.clear();
    if (backend_) backend_->PollEvents(frame_);
    for (const InputEvent& e : frame_) Apply(e);
}

void InputSystem::Apply(const InputEvent& e) {
    Engine& engine = Engine::Current();
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerMove:
        case InputEventType::PointerUp:
            // Input takes the event first, so that a handler reading it during the dispatch sees
            // the state this event made.
            if (Input::ApplyPointer(e)) {
                if (PointerDispatch* events = PointerDispatch::current()) events->ProcessPointer(e);
            }
            break;
        case InputEventType::BackKey:
            Input::PressKey(KeyCode::Escape);
            break;
        case InputEventType::FocusLost:
            Input::CancelTouches();
            if (PointerDispatch* events = PointerDispatch::current()) events->CancelPointer();
            // Set before the broadcast, so that a behaviour reading isFocused already gets false.
            Input::SetFocused(false);
            engine.BroadcastFocus(false);
            break;
        case InputEventType::FocusGained:
            Input::SetFocused(true);
            engine.BroadcastFocus(true);
            break;
        case InputEventType::Pause:
            engine.BroadcastPause(true);
            break;
        case InputEventType::Resume:
            engine.BroadcastPause(false);
            break;
        case InputEventType::Quit:
            engine.RequestQuit();
            break;
        case InputEventType::Resize:
            // A size such as 0 × 600 is ignored whole: Screen and the layout stay as they were.
            if (e.width > 0 && e.height > 0) {
                Screen::width = e.width;
                Screen::height = e.height;
                Screen::safeInsets = e.safeInsets;
                engine.RunLayout();  // the events after this one hit the new layout
            }
            break;
    }
}

}  // namespace engine
