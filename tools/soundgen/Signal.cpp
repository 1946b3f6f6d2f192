/*
 * Holds a clip as one vector of float samples and edits it in place. Times in seconds become
 * sample positions through kSampleRate. Mix lengthens the clip when the added sound overruns it,
 * while MixWrapped keeps the length and folds the overrun back to the start, as a loop needs.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Signal::Signal(double seconds)
    : samples_(std::size_t(std::max(0.0, std::round(seconds * kSampleRate))), 0.0f) {}

Signal Signal::OfSamples(std::size_t count) {
    Signal s;
    s.samples_.assign(count, 0.0f);
    return s;
}

void Signal::Mix(const Signal& other, double atSeconds, float gain) {
    // A negative time is clamped to 0, so the other clip is shifted later rather than cut.
    const auto start = std::size_t(std::max(0.0, std::round(atSeconds * kSampleRate)));
    if (start + other.Size() > samples_.size()) samples_.resize(start + other.Size(), 0.0f);
    for (std::size_t i = 0; i < other.Size(); ++i) samples_[start + i] += gain * other[i];
}

void Signal::MixWrapped(const Signal& other, double atSeconds, float gain) {
    if (samples_.empty()) return;
    const std::size_t n = samples_.size();
    // A start past the end wraps, but a negative one is clamped to 0. In a 100-sample clip, 30
    // samples placed at 90 fill 90..99 and then 0..19.
    auto start = std::size_t(std::max(0.0, std::round(atSeconds * kSampleRate))) % n;
    for (std::size_t i = 0; i < other.Size(); ++i) samples_[(start + i) % n] += gain * other[i];
}

void Signal::Append(const Signal& other) {
    samples_.insert(samples_.end(), other.samples_.begin(), other.samples_.end());
}

void Signal::KeepLast(std::size_t count) {
    // Asking for the whole length or more leaves the clip as it is.
    if (count >= samples_.size()) return;
    samples_.erase(samples_.begin(), samples_.end() - std::ptrdiff_t(count));
}

void Signal::Scale(float gain) {
    for (float& v : samples_) v *= gain;
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (float v : samples_) peak = std::max(peak, std::fabs(v));
    return peak;
}

float Signal::Rms() const {
    if (samples_.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : samples_) sum += double(v) * v;
    return float(std::sqrt(sum / double(samples_.size())));
}

void Signal::NormalisePeak(float peak) {
    const float current = Peak();
    // A silent clip is left alone, since the gain would divide by zero.
    if (current > 1e-9f) Scale(peak / current);
}

void Signal::FadeIn(double seconds) {
    const auto n = std::min(samples_.size(), std::size_t(seconds * kSampleRate));
    for (std::size_t i = 0; i < n; ++i) samples_[i] *= float(i) / float(n);
}

void Signal::FadeOut(double seconds) {
    const auto n = std::min(samples_.size(), std::size_t(seconds * kSampleRate));
    const std::size_t first = samples_.size() - n;
    // The last factor is 0, so the clip ends on silence: n = 4 gives 0.75, 0.5, 0.25, 0.
    for (std::size_t i = 0; i < n; ++i) samples_[first + i] *= float(n - 1 - i) / float(n);
}

void Signal::SoftClip(float drive) {
    // Dividing by drive keeps quiet samples near their old level and holds peaks within 1 / drive,
    // about 0.77 for a drive of 1.3. Drive must not be zero.
    for (float& v : samples_) v = std::tanh(v * drive) / drive;
}

void Signal::RemoveDc() {
    if (samples_.empty()) return;
    // The sum is kept in double so that rounding does not build up over a long clip.
    double sum = 0.0;
    for (float v : samples_) sum += v;
    const auto mean = float(sum / double(samples_.size()));
    for (float& v : samples_) v -= mean;
}

}  // namespace soundgen
