#pragma once
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/InputEvent.h"

namespace engine {

class Backend;

// The input step of the frame. It takes this frame's events (from the backend, then
// those fed in by tests and the autoplay bot) and applies them in order: pointers to
// Input and, for the primary pointer, to the current PointerDispatch (the UI's event
// system), so that a press and a release within one frame still make a click; the back
// key to Input; focus and pause to every behaviour; Quit to the engine; Resize to
// Screen. Losing the focus cancels the touches (a press in progress is released without
// a click) before the behaviours hear of it.
class InputSystem : public EngineSystem {
public:
    // Without a backend only fed events arrive. Resets Input; takes the screen size and
    // dpi from the backend.
    explicit InputSystem(Backend* backend = nullptr);

    // Queues an event for the next input step.
    void Feed(const InputEvent& event);

    void OnInput() override;
    // The events this frame's input step applied, in order (what a replay file keeps).
    const std::vector<InputEvent>& frameEvents() const { return frame_; }

private:
    void Apply(const InputEvent& event);

    Backend* backend_;
    std::vector<InputEvent> fed_;
    std::vector<InputEvent> frame_;
};

}  // namespace engine
