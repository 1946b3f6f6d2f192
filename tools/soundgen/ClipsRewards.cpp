#include <algorithm>
#include <cmath>

#include "Clips.h"
#include "Envelope.h"
#include "Filter.h"
#include "Noise.h"
#include "Oscillator.h"
#include "Voices.h"

namespace soundgen::clips {

using voices::NoteHz;

namespace {

// Short pitched twinkles scattered over `seconds`, denser at the start.
Signal Twinkles(double seconds, int count, double gain, uint32_t seed) {
    // C major pentatonic, two octaves up high: random picks always sound sweet together.
    const int notes[] = {96, 98, 100, 103, 105, 108, 91, 93};
    Noise noise(seed);
    Signal out(seconds);
    for (int k = 0; k < count; ++k) {
        const double at = (seconds - 0.12) * std::pow(noise.Uniform(0.0, 1.0), 1.7);
        const double hz = NoteHz(notes[noise.Int(0, 8)]);
        const double level = gain * noise.Uniform(0.35, 1.0) * (1.0 - 0.6 * at / seconds);
        out.Mix(voices::Blip(hz, 0.12, noise.Uniform(0.025, 0.05)), at, float(level));
    }
    return out;
}

}  // namespace

Signal SelectDecoration() {
    Signal out(0.5);
    out.Mix(voices::Bell(NoteHz(88), 0.4, 0.6), 0.0, 0.8f);   // E6
    out.Mix(voices::Bell(NoteHz(95), 0.42, 0.6), 0.07, 0.9f); // B6
    out.FadeOut(0.05);
    return out;
}

Signal CottonDone() {
    Signal out(0.55);
    out.Mix(voices::Marimba(NoteHz(79), 0.35), 0.0, 0.8f);   // G5
    out.Mix(voices::Marimba(NoteHz(84), 0.45), 0.11, 1.0f);  // C6
    out.FadeOut(0.05);
    return out;
}

Signal Coins() {
    Signal out(0.8);
    Noise noise(31);
    // coins landing on a little pile, each a bit quieter
    const double hits[] = {0.0, 0.055, 0.1, 0.17, 0.22, 0.3, 0.38, 0.47};
    for (int k = 0; k < 8; ++k) {
        const double hz = noise.Uniform(2100.0, 3300.0);
        out.Mix(voices::Clink(hz, 100 + k), hits[k], float(0.9 - 0.07 * k));
    }
    // the ka-ching: a short B5 then a ringing E6 in a soft square tone
    auto chime = [](double hz, double seconds) {
        Signal s(seconds);
        Oscillator sq(Wave::Square);
        Filter soft;
        for (std::size_t i = 0; i < s.Size(); ++i) {
            const double t = double(i) / kSampleRate;
            s[i] = soft.Low(sq.Next(hz), 3500.0) * Envelope::Strike(t, 0.002, seconds * 0.35);
        }
        s.FadeOut(0.03);
        return s;
    };
    out.Mix(chime(NoteHz(83), 0.09), 0.03, 0.32f);
    out.Mix(chime(NoteHz(88), 0.5), 0.11, 0.32f);
    out.FadeOut(0.06);
    return out;
}

Signal UnlockedDecoration() {
    Signal out(1.2);
    const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) out.Mix(voices::Bell(NoteHz(arpeggio[k]), 0.5, 0.5), 0.085 * k, 0.7f);
    // the ringing top chord
    for (int note : {84, 88, 91}) out.Mix(voices::Bell(NoteHz(note), 0.85, 0.35), 0.34, 0.45f);
    out.Mix(Twinkles(0.8, 14, 0.18, 41), 0.36);
    out.FadeOut(0.08);
    return out;
}

Signal CheckButton() {
    Signal out(0.7);
    out.Mix(voices::Bell(NoteHz(79), 0.45, 0.45), 0.0, 0.8f);  // G5
    out.Mix(voices::Bell(NoteHz(84), 0.6, 0.45), 0.09, 1.0f);  // C6
    out.FadeOut(0.06);
    return out;
}

Signal ParticlesSound() {
    Signal out(0.95);
    out.Mix(Twinkles(0.95, 30, 0.5, 51), 0.0);
    // a faint airy shimmer under the twinkles
    Noise noise(52);
    Filter air;
    for (std::size_t i = 0; i < out.Size(); ++i) {
        const double x = double(i) / double(out.Size());
        const double env = std::sin(kPi * std::min(1.0, x * 1.6)) * (1.0 - x);
        out[i] += float(0.07 * env) * air.Band(noise.White(), 7500.0, 1.2);
    }
    out.FadeOut(0.08);
    return out;
}

}  // namespace soundgen::clips
