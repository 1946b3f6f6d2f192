/*
 * Clamps progress to 0..1, hides both images at 0.009 or below, and otherwise sizes the fill
 * linearly between BarTopMin and BarTopMax.
 */
#include "game/widgets/ProgressBar.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

void ProgressBar::Awake() {
    if (BarTop) rtBarTop = BarTop->gameObject().transformAs<RectTransform>();
    if (rtBarTop) startX = rtBarTop->sizeDelta().x;
    SetProgress(0);
}

void ProgressBar::SetProgress(float value) {
    Value = Mathf::Clamp01(value);
    const bool shown = Value > 0.009f;
    if (shown) {
        if (BarBottom && !BarBottom->enabled()) {
            BarBottom->SetEnabled(true);
            if (BarTop) BarTop->SetEnabled(true);
        }
        // With the default limits, 0.5 gives 23 + 0.5 × 361 = 203.5; x keeps the width read in
        // Awake.
        if (rtBarTop) rtBarTop->SetSizeDelta({startX, BarTopMin + Value * (BarTopMax - BarTopMin)});
    } else {
        if (BarBottom) BarBottom->SetEnabled(false);
        if (BarTop) BarTop->SetEnabled(false);
    }
}
