#pragma once

namespace soundgen {

enum class Wave { Sine, Triangle, Saw, Square };

// A phase-accumulating oscillator; saw and square are band-limited (polyBLEP) so that
// high notes do not alias into a hiss.
class Oscillator {
public:
    explicit Oscillator(Wave wave, double phase = 0.0, double pulseWidth = 0.5);

    // One sample in [-1, 1] at `hz`, then the phase moves on by hz / sample rate.
    float Next(double hz);
    void SetPhase(double phase) { phase_ = phase; }
    double Phase() const { return phase_; }

private:
    Wave wave_;
    double phase_;  // 0..1
    double width_;  // square duty cycle
};

}  // namespace soundgen
