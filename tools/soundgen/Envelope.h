#pragma once

namespace soundgen {

// Attack-decay-sustain-release amplitude shape, in seconds (sustain is a level 0..1).
// Attack is linear, decay and release are exponential-looking and reach exactly zero.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release);

    // Level at `t` seconds after the note starts, for a note held for `held` seconds.
    float At(double t, double held) const;
    // How long the note sounds in total, release included.
    double Length(double held) const { return held + release_; }

    // A struck sound: a short linear rise, then exp(-t / tau).
    static float Strike(double t, double attack, double tau);

private:
    double attack_, decay_, sustain_, release_;
};

}  // namespace soundgen
