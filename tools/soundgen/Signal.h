#pragma once
#include <cstddef>
#include <vector>

namespace soundgen {

inline constexpr int kSampleRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// A mono clip in floating point; full scale is ±1.
class Signal {
public:
    Signal() = default;
    explicit Signal(double seconds);
    static Signal OfSamples(std::size_t count);

    std::size_t Size() const { return samples_.size(); }
    double Seconds() const { return double(samples_.size()) / kSampleRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }
    const std::vector<float>& Samples() const { return samples_; }

    // Adds `other` starting at `atSeconds`, growing this signal when it runs past the end.
    void Mix(const Signal& other, double atSeconds, float gain = 1.0f);
    // Adds `other` with wrap-around: what runs past the end comes back in at the start,
    // exactly as it would be heard when the clip loops.
    void MixWrapped(const Signal& other, double atSeconds, float gain = 1.0f);
    // Appends `other` right after the current end.
    void Append(const Signal& other);
    // Keeps only the last `count` samples (used to drop the warm-up lap of a loop).
    void KeepLast(std::size_t count);

    void Scale(float gain);
    float Peak() const;
    float Rms() const;
    // Scales so that the highest sample magnitude is `peak`; a silent signal is left alone.
    void NormalisePeak(float peak);
    // Linear ramps in and out, so no clip starts or stops with a click.
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // A tanh curve: rounds off peaks instead of clipping them; unity gain for small values.
    void SoftClip(float drive);
    // Removes any constant offset.
    void RemoveDc();

private:
    std::vector<float> samples_;
};

}  // namespace soundgen
