/*
 * Keeps one shared snapshot of fingers, the primary pointer and the back key. BeginFrame must run
 * before a frame's events: it drops finished touches, clears the edges and records where each
 * finger starts. ApplyPointer then updates the snapshot event by event, and the getters read it
 * without changing it. The touch array is packed, with the first touchCount entries in use, and
 * frameStart runs parallel to it, so both must be moved together.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr int kMaxTouches = 10;

struct InputState {
    std::array<Touch, kMaxTouches> touches;
    // Deltas are measured from here, so several moves in one frame add up: from x = 100 through
    // 110 to 130 gives 30, not 20.
    std::array<Vector2, kMaxTouches> frameStart;  // position of each finger when the frame began
    int touchCount = 0;
    std::array<int, kMaxTouches> ignored;  // fingers dropped while multi-touch is off
    int ignoredCount = 0;

    Vector2 mouse;
    int primaryId = 0;
    bool primaryDown = false;
    bool held = false, heldBefore = false;
    // Needed beside held, which shows no change when a press and a release fall in the same frame.
    bool wentDown = false, wentUp = false;  // edges seen during this frame
    bool escapeDown = false;
};

InputState state;

bool IsLive(const Touch& t) { return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled; }

int LiveTouches() {
    int n = 0;
    for (int i = 0; i < state.touchCount; ++i)
        if (IsLive(state.touches[i])) ++n;
    return n;
}

int FindTouch(int id) {
    for (int i = 0; i < state.touchCount; ++i)
        if (state.touches[i].fingerId == id) return i;
    return -1;
}

bool IsIgnored(int id) {
    return std::find(state.ignored.begin(), state.ignored.begin() + state.ignoredCount, id) !=
           state.ignored.begin() + state.ignoredCount;
}

// A full list drops the request; duplicates are skipped so that one Unignore is enough to forget a
// finger.
void Ignore(int id) {
    if (!IsIgnored(id) && state.ignoredCount < kMaxTouches) state.ignored[state.ignoredCount++] = id;
}

// Fills the gap with the last entry, as the order of ignored fingers carries no meaning.
void Unignore(int id) {
    auto end = state.ignored.begin() + state.ignoredCount;
    auto it = std::find(state.ignored.begin(), end, id);
    if (it == end) return;
    *it = state.ignored[--state.ignoredCount];
}

// Shifts the later fingers down instead of swapping in the last one, which keeps the landing order
// GetTouch exposes. The index must be below touchCount.
void RemoveTouch(int index) {
    for (int i = index; i + 1 < state.touchCount; ++i) {
        state.touches[i] = state.touches[i + 1];
        state.frameStart[i] = state.frameStart[i + 1];
    }
    --state.touchCount;
}

}  // namespace

Vector3 Input::mousePosition() { return {state.mouse.x, state.mouse.y, 0}; }

// A tap inside one frame leaves held and heldBefore both false; the edge flags still make the
// down, held and up queries all return true.
bool Input::GetMouseButtonDown(int button) { return button == 0 && (state.wentDown || (state.held && !state.heldBefore)); }

bool Input::GetMouseButton(int button) { return button == 0 && (state.held || state.wentDown); }

bool Input::GetMouseButtonUp(int button) { return button == 0 && (state.wentUp || (!state.held && state.heldBefore)); }

int Input::touchCount() { return state.touchCount; }

Touch Input::GetTouch(int index) {
    if (index < 0 || index >= state.touchCount) return {};
    return state.touches[index];
}

bool Input::GetKeyDown(KeyCode key) { return key == KeyCode::Escape && state.escapeDown; }

void Input::Reset() {
    state = {};
    multiTouchEnabled = true;
}

// heldBefore must be copied before this frame's events change held.
void Input::BeginFrame() {
    state.heldBefore = state.held;
    state.wentDown = state.wentUp = false;
    state.escapeDown = false;
    // Walks backwards because RemoveTouch shifts later entries down; those have already been
    // checked, so none is skipped.
    for (int i = state.touchCount - 1; i >= 0; --i)
        if (!IsLive(state.touches[i])) RemoveTouch(i);
    // Multi-touch may be switched off with several fingers down. The latest ones are dropped and
    // ignored until they lift, leaving the earliest.
    if (!multiTouchEnabled) {
        while (state.touchCount > 1) {
            Ignore(state.touches[state.touchCount - 1].fingerId);
            RemoveTouch(state.touchCount - 1);
        }
    }
    for (int i = 0; i < state.touchCount; ++i) {
        state.touches[i].phase = TouchPhase::Stationary;
        state.touches[i].deltaPosition = {};
        state.frameStart[i] = state.touches[i].position;
    }
}

bool Input::ApplyPointer(const InputEvent& e) {
    const int id = e.pointerId;
    const bool primary = state.primaryDown && state.primaryId == id;
    switch (e.type) {
        case InputEventType::PointerDown: {
            // A new press starts a new life for this id, even if its earlier release never
            // arrived.
            Unignore(id);
            if (!multiTouchEnabled && LiveTouches() > 0) {
                Ignore(id);
                return false;
            }
            int i = FindTouch(id);
            // An entry can already exist when a finger lifts and lands again within one frame. It
            // is reused with its old frameStart, so the delta spans both contacts; a new entry
            // starts with a delta of zero.
            if (i < 0) {
                if (state.touchCount == kMaxTouches) return false;
                i = state.touchCount++;
                state.frameStart[i] = e.position;
            }
            state.touches[i] = {id, e.position, e.position - state.frameStart[i], TouchPhase::Began};
            // Later fingers are touches only. They do not take over when the primary lifts; the
            // next PointerDown does.
            if (state.primaryDown) return false;
            state.primaryDown = true;
            state.primaryId = id;
            state.held = true;
            state.wentDown = true;
            state.mouse = e.position;
            return true;
        }
        case InputEventType::PointerMove: {
            if (IsIgnored(id)) return false;
            int i = FindTouch(id);
            if (i < 0 || !IsLive(state.touches[i])) {
                // A hovering mouse: no finger is down, the pointer still moves.
                if (!state.primaryDown) state.mouse = e.position;
                return false;
            }
            Touch& t = state.touches[i];
            t.position = e.position;
            t.deltaPosition = e.position - state.frameStart[i];
            // Began outlasts moves in the same frame, so a reader polling once per frame still
            // sees the landing.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            if (primary) state.mouse = e.position;
            return primary;
        }
        case InputEventType::PointerUp: {
            if (IsIgnored(id)) {
                Unignore(id);
                return false;
            }
            int i = FindTouch(id);
            // Also drops the late release of a finger that CancelTouches has already ended.
            if (i < 0 || !IsLive(state.touches[i])) return false;
            Touch& t = state.touches[i];
            t.position = e.position;
            t.deltaPosition = e.position - state.frameStart[i];
            t.phase = TouchPhase::Ended;
            if (!primary) return false;
            state.primaryDown = false;
            state.held = false;
            state.wentUp = true;
            state.mouse = e.position;
            return true;
        }
        default:
            return false;
    }
}

void Input::PressKey(KeyCode key) {
    if (key == KeyCode::Escape) state.escapeDown = true;
}

// Cancelled fingers stay listed until the next BeginFrame removes them. The primary counts as gone
// up, so GetMouseButtonUp reports true, though the mouse keeps its position.
void Input::CancelTouches() {
    for (int i = 0; i < state.touchCount; ++i)
        if (IsLive(state.touches[i])) state.touches[i].phase = TouchPhase::Canceled;
    state.ignoredCount = 0;
    if (state.primaryDown) {
        state.primaryDown = false;
        state.held = false;
        state.wentUp = true;
    }
}

}  // namespace engine
