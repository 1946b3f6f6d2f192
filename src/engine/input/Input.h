#pragma once
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/platform/InputEvent.h"

namespace engine {

// The raw pointer, touch and key state of this frame, in screen pixels from the
// bottom-left. "Went down", "held" and "went up" compare this frame with the last one;
// a press and a release inside one frame still count as both. Every pointer is a
// touch, as on a phone: the mouse is finger 0, and the primary pointer (the first
// finger down) also drives the mouse state. The InputSystem writes it; the UI's
// blocking layer does not filter it.
class Input {
public:
    // While off, a finger that lands while another is down is ignored for its whole
    // life, and only the first finger is reported.
    static inline bool multiTouchEnabled = true;

    // The primary pointer's position (z = 0); it keeps its last value once lifted.
    static Vector3 mousePosition();
    // Button 0 is the primary pointer; other buttons never go down.
    static bool GetMouseButtonDown(int button);
    // Held at the end of this frame, or went down during it.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);

    // Fingers of this frame, in the order they landed; a finger lifted this frame is
    // still listed with phase Ended (or Canceled) until the next frame.
    static int touchCount();
    static Touch GetTouch(int index);

    static bool GetKeyDown(KeyCode key);

    // Whether the app has the player's attention; the input system keeps it up to date.
    static bool isFocused() { return bFocused_; }

private:
    friend class InputSystem;

    static void Reset();
    // Starts a frame: last frame's state becomes the previous snapshot.
    static void BeginFrame();
    // Applies one pointer event; true when it is the primary pointer's, the one the
    // event system follows.
    static bool ApplyPointer(const InputEvent& e);
    static void PressKey(KeyCode key);
    // The app lost the foreground: every finger is cancelled.
    static void CancelTouches();
    static void SetFocused(bool focused) { bFocused_ = focused; }

    static inline bool bFocused_ = true;
};

}  // namespace engine
