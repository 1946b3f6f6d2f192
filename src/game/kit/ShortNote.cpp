/*
 * Shows a note through a single routine, restarted for each new text, that holds it, fades its
 * group and switches the object off.
 */
#include "game/kit/ShortNote.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

using namespace engine;

void ShortNote::Show(const std::string& text) {
    line->text = text;
    gameObject().SetActive(true);
    // A routine left from the previous text would hide the new one early.
    StopAllRoutines();
    StartRoutine("WShow", WShow());
}

void ShortNote::Hide() {
    StopAllRoutines();
    gameObject().SetActive(false);
}

Routine ShortNote::WShow() {
    group->alpha = 1;
    co_await WaitSeconds{kSeconds};
    for (float t = 0; t < kFadeSeconds; t += Time::deltaTime) {
        group->alpha = 1 - t / kFadeSeconds;
        co_await NextFrame{};
    }
    gameObject().SetActive(false);
}
