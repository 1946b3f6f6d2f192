#include "game/salon/TraceLeftovers.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/salon/SalonController.h"
#include "game/salon/SalonLook.h"
#include "game/salon/TattooMachine.h"

using namespace engine;

namespace {
constexpr int kSide = 256;
}  // namespace

void TraceLeftovers::Show(bool show) {
    bShowing_ = show;
    if (overlay) overlay->SetEnabled(show);
}

void TraceLeftovers::Update() {
    const TattooMachine* m = machine.Get();
    const bool tracing = m && m->gameplay && m->gameplay->phase() == SalonPhase::FirstPass && m->bEnableDrag &&
                         m->textureProgress.size() == static_cast<size_t>(kSide) * kSide;
    if (!tracing) {
        if (bShowing_) Show(false);
        idle_ = 0;
        lastTraced_ = -1;
        return;
    }
    if (m->tracedPixels() != lastTraced_) {
        lastTraced_ = m->tracedPixels();
        idle_ = 0;
    } else {
        idle_ += Time::deltaTime;
    }
    const TattooMachine::PixelBounds traced = machine->TakeTracedBounds();
    if (!bShowing_ && idle_ >= kIdleSeconds) {
        Redraw(0, 0, kSide - 1, kSide - 1);
        Show(true);
    } else if (bShowing_ && !traced.empty()) {
        Redraw(traced.x0 - kRadius, traced.y0 - kRadius, traced.x1 + kRadius, traced.y1 + kRadius);
    }
    if (!bShowing_ || !overlay) return;
    pulse_ += Time::deltaTime * kPulsesPerSecond;
    const float wave = 0.5f + 0.5f * std::cos(pulse_ * 2 * std::numbers::pi_v<float>);
    Color c = salon::kLeftoverColour;
    c.a = kFaintest + (1 - kFaintest) * wave;
    overlay->color = c;
}

void TraceLeftovers::Redraw(int x0, int y0, int x1, int y1) {
    if (!texture_) {
        texture_ = Texture2D::Create(kSide, kSide, "TraceLeftovers");
        if (overlay) overlay->texture = texture_;
    }
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, kSide - 1), y1 = std::min(y1, kSide - 1);
    const auto& grid = machine->textureProgress;
    const auto untraced = [&](int x, int y) {
        const auto& cell = grid[static_cast<size_t>(y) * kSide + x];
        return cell[0] && !cell[1];
    };
    const std::span<uint8_t> bytes = texture_->rawData();
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            bool lit = false;
            for (int dy = -kRadius; dy <= kRadius && !lit; ++dy)
                for (int dx = -kRadius; dx <= kRadius && !lit; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    lit = nx >= 0 && ny >= 0 && nx < kSide && ny < kSide && untraced(nx, ny);
                }
            const size_t at = (static_cast<size_t>(y) * kSide + x) * 4;
            bytes[at] = bytes[at + 1] = bytes[at + 2] = 255;
            bytes[at + 3] = lit ? 255 : 0;
        }
    texture_->Apply();
}
