#pragma once

namespace soundgen {

// Resonant state-variable filter (trapezoidal, stays stable while the cutoff moves every
// sample, which the sweeps of the whooshes need). One call gives all three outputs.
class Filter {
public:
    struct Out {
        float low, band, high;
    };
    // `cutoffHz` is clamped below Nyquist; `q` 0.5 (soft) .. 10 (ringing).
    Out Process(float in, double cutoffHz, double q = 0.707);
    float Low(float in, double cutoffHz, double q = 0.707) { return Process(in, cutoffHz, q).low; }
    float Band(float in, double cutoffHz, double q = 0.707) { return Process(in, cutoffHz, q).band; }
    float High(float in, double cutoffHz, double q = 0.707) { return Process(in, cutoffHz, q).high; }

private:
    double ic1_ = 0.0, ic2_ = 0.0;
};

}  // namespace soundgen
