#include <algorithm>
#include <cmath>
#include <vector>

#include "Clips.h"
#include "Drums.h"
#include "Noise.h"
#include "Pluck.h"
#include "Reverb.h"
#include "Voices.h"

namespace soundgen::clips {

namespace {

using voices::NoteHz;

constexpr double kBeat = 0.5;  // 120 beats a minute: one beat is exactly 22050 samples
constexpr int kBars = 12;
constexpr double kBar = 4 * kBeat;

struct Chord {
    int bass;                // MIDI note of the root in the bass
    std::vector<int> notes;  // strummed voicing, low to high
};

struct ChordSpan {
    double beat;   // within the bar
    double beats;  // how long it lasts
    Chord chord;
};

struct Note {
    double beat;  // within the bar
    int midi;
    double beats;
};

const Chord kC{36, {60, 64, 67, 72}};
const Chord kG{43, {55, 59, 62, 67}};
const Chord kAm{45, {57, 60, 64, 69}};
const Chord kF{41, {53, 57, 60, 65}};
const Chord kDm{38, {57, 62, 65, 69}};

// I-V-vi-IV twice, then a lift through ii-V and a turnaround back to the top.
const std::vector<std::vector<ChordSpan>> kHarmony{
    {{0, 4, kC}}, {{0, 4, kG}}, {{0, 4, kAm}}, {{0, 4, kF}},
    {{0, 4, kC}}, {{0, 4, kG}}, {{0, 4, kAm}}, {{0, 4, kF}},
    {{0, 4, kDm}}, {{0, 4, kG}}, {{0, 2, kC}, {2, 2, kAm}}, {{0, 2, kF}, {2, 2, kG}},
};

// The tune, bar by bar (MIDI: 72 = C5).
const std::vector<std::vector<Note>> kTune{
    {{0, 76, .5}, {.5, 79, .5}, {1, 84, 1}, {2, 83, .5}, {2.5, 79, .5}, {3, 76, 1}},
    {{0, 74, .5}, {.5, 79, .5}, {1, 83, 1}, {2, 81, .5}, {2.5, 79, .5}, {3, 74, 1}},
    {{0, 72, .5}, {.5, 76, .5}, {1, 81, 1}, {2, 79, .5}, {2.5, 76, .5}, {3, 72, 1}},
    {{0, 69, .5}, {.5, 72, .5}, {1, 77, 1.5}, {2.5, 76, .5}, {3, 74, 1}},
    {{0, 76, .5}, {.5, 79, .5}, {1, 84, 1}, {2, 83, .5}, {2.5, 79, .5}, {3, 76, 1}},
    {{0, 74, .5}, {.5, 79, .5}, {1, 83, 1}, {2, 81, .5}, {2.5, 79, .5}, {3, 74, 1}},
    {{0, 84, .5}, {.5, 83, .5}, {1, 81, .5}, {1.5, 79, .5}, {2, 76, 1}, {3, 79, 1}},
    {{0, 81, 1}, {1, 79, .5}, {1.5, 77, .5}, {2, 76, 1}, {3, 74, 1}},
    {{0, 77, 1}, {1, 76, .5}, {1.5, 77, .5}, {2, 81, 1.5}, {3.5, 77, .5}},
    {{0, 79, 1}, {1, 77, .5}, {1.5, 76, .5}, {2, 74, 1}, {3, 71, 1}},
    {{0, 72, .5}, {.5, 76, .5}, {1, 79, 1}, {2, 81, .5}, {2.5, 79, .5}, {3, 76, 1}},
    {{0, 77, .5}, {.5, 81, .5}, {1, 84, 1}, {2, 83, 1}, {3, 79, .5}, {3.5, 77, .5}},
};

struct Strum {
    double beat;
    float gain;
    bool down;
};

// A ukulele-style pattern: down, down-up, up, down-up.
std::vector<Strum> StrumsFor(double beats) {
    if (beats >= 4) return {{0, 1.0f, true}, {1, .6f, true}, {1.5, .5f, false}, {2.5, .55f, false}, {3, .75f, true}, {3.5, .5f, false}};
    return {{0, 1.0f, true}, {1, .6f, true}, {1.5, .5f, false}};
}

struct BassNote {
    double beat;
    int interval;
    double beats;
};

std::vector<BassNote> BassFor(double beats) {
    if (beats >= 4) return {{0, 0, .9}, {1.5, 0, .4}, {2, 7, .9}, {3, 12, .4}, {3.5, 7, .4}};
    return {{0, 0, .9}, {1, 12, .4}, {1.5, 7, .4}};
}

}  // namespace

Signal GameplayMusic() {
    const double length = kBars * kBar;
    Signal dry(length), send(length);
    Noise feel(131);  // tiny timing differences so the strums do not sound machine-made

    for (int bar = 0; bar < kBars; ++bar) {
        const double barStart = bar * kBar;
        for (const ChordSpan& span : kHarmony[bar]) {
            const double spanStart = barStart + span.beat * kBeat;
            const auto strums = StrumsFor(span.beats);
            for (std::size_t s = 0; s < strums.size(); ++s) {
                const Strum& strum = strums[s];
                const double nextBeat = s + 1 < strums.size() ? strums[s + 1].beat : span.beats;
                const double ring = (nextBeat - strum.beat) * kBeat + 0.12;
                const std::vector<int>& notes = span.chord.notes;
                const std::size_t count = strum.down ? notes.size() : 3;  // up-strums catch the top strings
                for (std::size_t k = 0; k < count; ++k) {
                    const int note = strum.down ? notes[k] : notes[notes.size() - 1 - k];
                    const double at = spanStart + strum.beat * kBeat + k * (strum.down ? 0.012 : 0.008) +
                                      feel.Uniform(-0.004, 0.004);
                    const auto seed = uint32_t(1000 + bar * 100 + s * 10 + k);
                    const Signal string = Pluck::Play(NoteHz(note), ring, seed, strum.down ? 0.45 : 0.3, 0.35);
                    dry.MixWrapped(string, at, 0.2f * strum.gain);
                    send.MixWrapped(string, at, 0.06f * strum.gain);
                }
            }
            for (std::size_t k = 0; k < 3; ++k) {
                const Signal pad = voices::Pad(NoteHz(span.chord.notes[k]), span.beats * kBeat);
                dry.MixWrapped(pad, spanStart, 0.045f);
                send.MixWrapped(pad, spanStart, 0.05f);
            }
            for (const BassNote& b : BassFor(span.beats)) {
                const Signal bass = voices::Bass(NoteHz(span.chord.bass + b.interval), b.beats * kBeat);
                dry.MixWrapped(bass, spanStart + b.beat * kBeat, 0.42f);
            }
        }

        for (const Note& n : kTune[bar]) {
            const double at = barStart + n.beat * kBeat;
            const Signal lead = voices::SoftLead(NoteHz(n.midi), n.beats * kBeat * 0.9);
            const Signal mallet = voices::Marimba(NoteHz(n.midi), 0.4);
            dry.MixWrapped(lead, at, 0.26f);
            dry.MixWrapped(mallet, at, 0.12f);
            send.MixWrapped(lead, at, 0.1f);
        }

        // Drums: kick on 1 and 3 (with a skip on the "and" of 3 every other bar),
        // a soft snare on 2 and 4, hats on the eighths.
        dry.MixWrapped(drums::Kick(), barStart, 0.55f);
        dry.MixWrapped(drums::Kick(), barStart + 2 * kBeat, 0.5f);
        if (bar % 2 == 1) dry.MixWrapped(drums::Kick(), barStart + 2.5 * kBeat, 0.3f);
        for (double beat : {1.0, 3.0}) {
            const Signal snare = drums::Snare(uint32_t(2000 + bar * 4 + int(beat)));
            dry.MixWrapped(snare, barStart + beat * kBeat, 0.2f);
            send.MixWrapped(snare, barStart + beat * kBeat, 0.06f);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const bool open = eighth == 7 && bar % 4 == 3;
            const float gain = eighth % 2 == 0 ? 0.045f : 0.075f;
            dry.MixWrapped(drums::HiHat(uint32_t(3000 + bar * 8 + eighth), open), barStart + eighth * 0.5 * kBeat, gain);
        }
        if (bar == kBars - 1) {
            // a little fill into the top of the loop
            const double fill[][2] = {{3.25, 0.1}, {3.5, 0.14}, {3.75, 0.18}};
            for (const auto& f : fill) dry.MixWrapped(drums::Snare(uint32_t(2500 + int(f[0] * 4))), barStart + f[0] * kBeat, float(f[1]));
        }
    }

    // The room: run the send through the reverb for three laps and keep the last, so the
    // tail that rings over the loop point is already there at the start.
    Reverb room(0.55, 0.45);
    Signal wet = Signal::OfSamples(send.Size());
    for (int lap = 0; lap < 3; ++lap)
        for (std::size_t i = 0; i < send.Size(); ++i) wet[i] = room.Process(send[i]);
    dry.Mix(wet, 0.0, 0.55f);

    dry.RemoveDc();
    dry.SoftClip(1.3f);
    return dry;
}

}  // namespace soundgen::clips
