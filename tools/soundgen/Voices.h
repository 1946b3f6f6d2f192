#pragma once
#include <cstdint>

#include "Signal.h"

namespace soundgen {

// Tuned voices shared by the effects and the music. Each returns a finished note that
// starts and ends at silence.
namespace voices {

// Equal temperament, A4 = MIDI 69 = 440 Hz.
double NoteHz(double midi);

// A small struck bell / glockenspiel: slightly inharmonic partials, the high ones
// fading first. `brightness` 0..1 sets how much of the upper partials is heard.
Signal Bell(double hz, double seconds, double brightness = 0.5);
// A wooden bar: fundamental plus the marimba's fourth-harmonic overtone, soft mallet.
Signal Marimba(double hz, double seconds);
// A pure sine ping with a fast attack and exponential decay of time constant `tau`.
Signal Blip(double hz, double seconds, double tau);
// Metal on metal: a coin dropped on a pile. Pitch and colour vary with `seed`.
Signal Clink(double hz, uint32_t seed);
// A soft, rounded lead for tunes (triangle and sine, a touch of delayed vibrato),
// held for `held` seconds then released.
Signal SoftLead(double hz, double held);
// A warm sustained pad note (two detuned triangles, darkened), with slow attack.
Signal Pad(double hz, double held);
// A round bass note: sine with a little triangle for definition on small speakers.
Signal Bass(double hz, double held);

}  // namespace voices
}  // namespace soundgen
