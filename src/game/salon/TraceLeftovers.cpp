/*
 * Lights every pixel that has an untraced stencil pixel within kRadius of it in both x and y,
 * reading the machine's trace grid. Working must hold before the other overrides run, since they
 * use the machine and its grid unchecked.
 */
#include "game/salon/TraceLeftovers.h"

#include <algorithm>

#include "game/salon/SalonController.h"
#include "game/salon/TattooMachine.h"

bool TraceLeftovers::Working() const {
    const TattooMachine* m = machine.Get();
    return m && m->gameplay && m->gameplay->phase() == SalonPhase::FirstPass && m->bEnableDrag &&
           m->textureProgress.size() == static_cast<size_t>(kSide) * kSide;
}

int TraceLeftovers::Progress() const { return machine->tracedPixels(); }

void TraceLeftovers::DrawAll(std::span<uint8_t> bytes) {
    machine->TakeTracedBounds();  // all of it is drawn now
    Draw(bytes, 0, 0, kSide - 1, kSide - 1);
}

bool TraceLeftovers::DrawChanges(std::span<uint8_t> bytes) {
    const TattooMachine::PixelBounds traced = machine->TakeTracedBounds();
    if (traced.empty()) return false;
    // A newly traced pixel can change the light of pixels up to kRadius away, so the block grows
    // by that much on each side; Draw clips what falls outside the image.
    Draw(bytes, traced.x0 - kRadius, traced.y0 - kRadius, traced.x1 + kRadius, traced.y1 + kRadius);
    return true;
}

void TraceLeftovers::Draw(std::span<uint8_t> bytes, int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kSide - 1), y1 = std::min(y1, kSide - 1);
    const auto& grid = machine->textureProgress;
    const auto untraced = [&](int x, int y) {
        // The grid is stored row by row: pixel (3, 2) is cell 2 * kSide + 3.
        const auto& cell = grid[static_cast<size_t>(y) * kSide + x];
        return cell[0] && !cell[1];
    };
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool lit = false;
            for (int dy = -kRadius; dy <= kRadius && !lit; ++dy)
                for (int dx = -kRadius; dx <= kRadius && !lit; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The bounds are tested first because untraced indexes the grid unchecked.
                    lit = nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && untraced(nx, ny);
                }
            Light(bytes, x, y, lit);
        }
}
