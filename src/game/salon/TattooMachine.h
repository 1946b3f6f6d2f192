#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
}

// The tattoo machine the player drags over the skin. The salon controller switches its
// dragging on and off by phase and puts it back where it rested when colouring starts.
class TattooMachine : public engine::Behaviour {
public:
    bool bEnableDrag = false;
    engine::Vector3 startPosition;  // world position when the scene was made

    engine::Ref<engine::RawImage> StencilImage;  // the salon's stencil element
    int startStenicilDrawPoints = 0;             // stencil pixels the first pass must trace

    void Awake() override;

    // Counts the stencil pixels to trace when the first pass begins.
    void SetFirstPassTextureProgressData();
};
