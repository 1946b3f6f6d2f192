#pragma once
#include <cstdint>
#include <memory>

#include "engine/gfx/Texture2D.h"

// A square picture of a disc inside a dark ring, transparent outside: the shape of a design
// or of a finished tattoo, for the benchmarks that need one without the art. `fill(x, y, p)`
// colours a pixel of the disc.
template <class Fill>
std::shared_ptr<engine::Texture2D> RingedDisc(int side, int fillRadius, int ringRadius, Fill fill) {
    auto tex = engine::Texture2D::Create(side, side);
    auto bytes = tex->rawData();
    const int middle = side / 2;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int dx = x - middle, dy = y - middle, d2 = dx * dx + dy * dy;
            uint8_t* p = &bytes[(static_cast<size_t>(y) * side + x) * 4];
            if (d2 < fillRadius * fillRadius) fill(x, y, p);
            else if (d2 < ringRadius * ringRadius) p[0] = 26, p[1] = 15, p[2] = 34, p[3] = 255;
        }
    return tex;
}
