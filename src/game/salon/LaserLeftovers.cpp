/*
 * Decides when laser leftovers may be shown and draws them from the red channel of the paint
 * canvas. The base class's Update asks Working first, which makes sure the canvas exists and has
 * the expected size. Progress and the drawing rely on that check and do not repeat it.
 */
#include "game/salon/LaserLeftovers.h"

#include <algorithm>
#include <vector>

#include "game/salon/SalonController.h"
#include "game/salon/TattooRemoval.h"
#include "paint/Tintoro.h"

bool LaserLeftovers::Working() const {
    return gameplay && paintEngine && gameplay->phase() == SalonPhase::Laser &&
           paintEngine->pixels.size() == static_cast<size_t>(kSide) * kSide * 4;
}

int LaserLeftovers::Progress() const { return TattooRemoval::InkPixelsLeft(paintEngine->pixels); }

void LaserLeftovers::DrawAll(std::span<uint8_t> bytes) {
    std::fill(bytes.begin(), bytes.end(), uint8_t{0});
    const std::vector<uint8_t>& pixels = paintEngine->pixels;
    // As the erased test counts: the first pixel is not looked at.
    for (int i = 1; i < kSide * kSide; ++i) {
        if (pixels[static_cast<size_t>(i) * 4] <= TattooRemoval::kInkRed) continue;
        // Index 257 is x = 1, y = 1; its light covers x and y from 0 to 3, cropped at the edge.
        const int x = i % kSide, y = i / kSide;
        for (int ly = std::max(0, y - kRadius); ly <= std::min(kSide - 1, y + kRadius); ++ly)
            for (int lx = std::max(0, x - kRadius); lx <= std::min(kSide - 1, x + kRadius); ++lx) Light(bytes, lx, ly, true);
    }
    drawnLeft_ = Progress();
}

bool LaserLeftovers::DrawChanges(std::span<uint8_t> bytes) {
    // Squares of neighbouring pixels overlap, so a change redraws everything instead of clearing
    // one square.
    if (Progress() == drawnLeft_) return false;
    DrawAll(bytes);
    return true;
}
