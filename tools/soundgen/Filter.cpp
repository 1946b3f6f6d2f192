/*
 * Runs samples through a two-integrator filter whose memory between calls is ic1_ and ic2_, so
 * each signal needs its own Filter, fed in order.
 */
#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace soundgen {

Filter::Out Filter::Process(float in, double cutoffHz, double q) {
    // tan grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    return {float(v2), float(v1), float(in - k * v1 - v2)};
}

}  // namespace soundgen
