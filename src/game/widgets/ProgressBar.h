#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// The phase progress bar: a fill that grows with the work done. An empty bar is not
// drawn at all.
class ProgressBar : public engine::Behaviour {
public:
    engine::Ref<engine::Image> BarBottom;
    engine::Ref<engine::Image> BarTop;
    engine::Ref<engine::RectTransform> rtBarTop;
    int BarTopMin = 23;   // fill size at 0, canvas units
    int BarTopMax = 384;  // fill size at 1
    float Value = 0;
    float startX = 0;

    void Awake() override;
    void SetProgress(float value);
};
