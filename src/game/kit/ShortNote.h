#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

// A short note to the player on its own object: shown at once with its line, it fades out
// after a moment and is gone. A new line shows at once over the one still on show.
class ShortNote : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> group;  // on this object
    engine::Ref<engine::Text> line;

    static constexpr float kSeconds = 1.6f;
    static constexpr float kFadeSeconds = 0.3f;

    void Show(const std::string& text);
    // Gone at once, as when the view it sits on opens afresh.
    void Hide();

private:
    engine::Routine WShow();
};
