#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

// The Save button of the finished picture: writes the place with its tattoo, as shown
// and without the buttons, as a PNG into the pictures folder next to the settings, and
// tells the player in a short note whether that worked.
class PictureSaver : public engine::Behaviour {
public:
    // The place pictures of the screen; the one on show is saved.
    std::array<engine::Ref<engine::RectTransform>, 4> Pictures;
    engine::Ref<engine::CanvasGroup> Note;
    engine::Ref<engine::Text> NoteText;

    static constexpr float kNoteSeconds = 1.6f;
    static constexpr float kNoteFadeSeconds = 0.3f;

    PictureSaver();

    void ButtonSaveClicked();

    // The folder pictures go to: "pictures" in the settings store's folder; empty when
    // the store keeps its values in memory only.
    static std::string PicturesFolder();

private:
    void ShowNote(const std::string& text);
    engine::Routine WShowNote();
};
