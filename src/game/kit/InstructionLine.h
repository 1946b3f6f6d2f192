#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"
#include "game/kit/PlayerText.h"

namespace engine {
class Text;
}  // namespace engine

// The one short line over the play that says what to do now: shown with the hint hand,
// gone when the step is done. A screen that has one keeps it in `current`; without one,
// showing and hiding do nothing.
class InstructionLine : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::SceneObject> panel;  // the line's backing, shown with it

    static inline engine::Ref<InstructionLine> current;

    void Awake() override;
    static void Show(text::Line line);
    static void Hide();
    // The line on screen; Line::Count when none is.
    static text::Line Shown();

private:
    static void ResetRunState() { current.Reset(); }
    static inline const engine::RunState runState{&ResetRunState};

    text::Line shown_ = text::Line::Count;
};
