#include "game/salon/TattooMachine.h"

#include "engine/core/Transform.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"

using namespace engine;

void TattooMachine::Awake() { startPosition = transform().position(); }

void TattooMachine::SetFirstPassTextureProgressData() {
    startStenicilDrawPoints = 0;
    if (!StencilImage || !StencilImage->texture) return;
    const auto bytes = StencilImage->texture->GetRawTextureData();
    // A stencil pixel carries more than a tenth of full alpha (26 of 255).
    for (size_t i = 3; i < bytes.size(); i += 4)
        if (bytes[i] / 255.f > 0.1f) ++startStenicilDrawPoints;
}
