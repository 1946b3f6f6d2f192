/*
 * Waits until a step has gone idle, then draws its leftovers into a texture and pulses the
 * overlay's opacity. Each frame Update asks the derived class whether the step runs and how far it
 * is, and any change in progress restarts the idle clock. Once shown, the overlay stays until
 * Working turns false.
 */
#include "game/salon/LeftoverPulse.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "game/salon/SalonLook.h"

using namespace engine;

void LeftoverPulse::Show(bool show) {
    bShowing_ = show;
    if (overlay) overlay->SetEnabled(show);
}

std::span<uint8_t> LeftoverPulse::Bytes() {
    if (!texture_) {
        texture_ = Texture2D::Create(kSide, kSide, "Leftovers");
        if (overlay) overlay->texture = texture_;
    }
    return texture_->rawData();
}

void LeftoverPulse::Light(std::span<uint8_t> bytes, int x, int y, bool lit) {
    const size_t at = (static_cast<size_t>(y) * kSide + x) * 4;
    bytes[at] = bytes[at + 1] = bytes[at + 2] = 255;
    bytes[at + 3] = lit ? 255 : 0;
}

void LeftoverPulse::Update() {
    if (!Working()) {
        if (bShowing_) Show(false);
        idle_ = 0;
        // Forgetting the last count makes a later step start its idle time afresh.
        lastProgress_ = -1;
        return;
    }
    if (const int progress = Progress(); progress != lastProgress_) {
        lastProgress_ = progress;
        idle_ = 0;
    } else {
        idle_ += Time::deltaTime;
    }
    if (!bShowing_ && idle_ >= kIdleSeconds) {
        DrawAll(Bytes());
        texture_->Apply();
        Show(true);
    } else if (bShowing_ && DrawChanges(Bytes())) {
        texture_->Apply();
    }
    if (!bShowing_ || !overlay) return;
    pulse_ += Time::deltaTime * kPulsesPerSecond;
    const float wave = 0.5f + 0.5f * std::cos(pulse_ * 2 * std::numbers::pi_v<float>);
    Color c = salon::kLeftoverColour;
    // The wave runs from 0 to 1, so opacity runs from 0.25 to 1; at wave 0.5 it is 0.625.
    c.a = kFaintest + (1 - kFaintest) * wave;
    overlay->color = c;
}
