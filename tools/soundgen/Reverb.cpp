/*
 * Feeds each input sample to the combs side by side, averages their outputs and sends the result
 * through the allpasses in turn. The delay lines persist between calls, so a tail continues for as
 * long as the caller keeps processing.
 */
#include "Reverb.h"

namespace soundgen {

// A roomSize of 0..1 maps to a feedback of 0.7..0.98, below 1 so that echoes die away.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(float(0.7 + 0.28 * roomSize)), damping_(float(damping)) {
    // Mutually prime lengths (samples at 44.1 kHz) so the echoes do not pile up into a tone.
    for (std::size_t length : {1116u, 1277u, 1422u, 1617u}) combs_.push_back({std::vector<float>(length, 0.0f)});
    for (std::size_t length : {556u, 341u}) allpasses_.push_back({std::vector<float>(length, 0.0f)});
}

float Reverb::Process(float in) {
    float sum = 0.0f;
    for (Comb& c : combs_) {
        const float out = c.line[c.pos];
        // This low-pass sits inside the loop, so highs fade faster than lows on each lap.
        c.store = out * (1.0f - damping_) + c.store * damping_;
        c.line[c.pos] = in + c.store * feedback_;
        c.pos = (c.pos + 1) % c.line.size();
        sum += out;
    }
    float out = sum * 0.25f;
    for (Allpass& a : allpasses_) {
        const float delayed = a.line[a.pos];
        a.line[a.pos] = out + delayed * 0.5f;
        out = delayed - out * 0.5f;
        a.pos = (a.pos + 1) % a.line.size();
    }
    return out;
}

}  // namespace soundgen
