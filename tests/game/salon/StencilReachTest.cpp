#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/salon/DecorationsMenuScript.h"
#include "game/salon/SalonWorld.h"
#include "game/salon/TattooMachine.h"

using namespace salontest;

namespace {

// The machine's needle goes no higher than its limit, so every stencil pixel of every
// design must lie below it on every body place: otherwise the first pass can never end.
TEST(StencilReach, EveryDesignOnEveryPlaceLiesWithinTheMachinesReach) {
    for (int model : {0, 1})
        for (int place = 1; place <= 4; ++place) {
            SalonWorld world(model, place);
            TattooSalonGameplay& salon = world.salon();
            const auto& designs = engine::World::FindObjectOfType<DecorationsMenuScript>()->tattoos;
            for (int d = 0; d < static_cast<int>(designs.size()); ++d) {
                salon.ShowStencil(designs[d], d);
                world.Advance(1.5f);
                const auto pixels = salon.stencil->texture->GetRawTextureData();
                const int side = salon.stencil->texture->width();
                float top = -1e9f;
                for (int y = 0; y < side; ++y)
                    for (int x = 0; x < side; ++x)
                        if (pixels[(static_cast<size_t>(y) * side + x) * 4 + 3] > 0)
                            top = std::max(top, salon.stencil->transform().TransformPoint({x - 127.5f, y - 127.5f, 0}).y);
                EXPECT_LE(top, TattooMachine::kMaxHeight) << "customer " << model << ", place " << place << ", design " << d;
            }
        }
}

}  // namespace
