/*
 * Keeps one instruction line reachable through static calls: Awake makes the newest instance
 * `current`, and Show, Hide and Shown work on it.
 */
#include "game/kit/InstructionLine.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

using namespace engine;

void InstructionLine::Awake() { current = *this; }

void InstructionLine::Show(text::Line line) {
    InstructionLine* self = current.Get();
    if (!self) return;
    // Recorded before the label and panel are checked, so Shown reports the line even without
    // them.
    self->shown_ = line;
    if (self->label) self->label->text = text::Say(line);
    if (self->panel) self->panel->SetActive(true);
}

void InstructionLine::Hide() {
    InstructionLine* self = current.Get();
    if (!self) return;
    self->shown_ = text::Line::Count;
    if (self->panel) self->panel->SetActive(false);
}

text::Line InstructionLine::Shown() {
    const InstructionLine* self = current.Get();
    return self ? self->shown_ : text::Line::Count;
}
