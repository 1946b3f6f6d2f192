#pragma once
// The blend a stamp writes into one channel, and the integer form of it that the vector
// kernel computes. The single-precision form is the definition: new = old + t × (target
// − old), truncated, with t = alpha / 255 when the brush's own alpha is the factor.
//
// With x = old × (255 − alpha) + alpha × target, that result is ⌊x / 255⌋ in every case
// but a few thousand: there the exact quotient is a whole number that the float
// arithmetic misses from below, which happens only for the sixteen alphas of
// kFloatAlphas. The kernel computes ⌊x / 255⌋ in 16-bit lanes and takes the float form
// wherever one of those alphas occurs; the exhaustive test holds both claims true.

#include <array>
#include <cstdint>

namespace Tintoro::Tools {

// The single-precision blend, truncated.
inline uint8_t FloatBlend(uint8_t old, uint8_t target, float t) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(old) + t * static_cast<float>(target - old)));
}

// Alphas for which ⌊x / 255⌋ can be one more than the float blend.
inline constexpr std::array<uint8_t, 16> kFloatAlphas = {129, 130, 132, 135, 136, 138, 140, 141,
                                                         144, 145, 147, 150, 153, 155, 156, 165};

inline constexpr bool NeedsFloatBlend(uint8_t alpha) {
    for (const uint8_t a : kFloatAlphas)
        if (a == alpha) return true;
    return false;
}

// The sum the kernel forms with signed bytes is x − kBlendSumOffset.
inline constexpr int kBlendSumOffset = 255 * 128;
// ⌊x / 255⌋ for every x up to 255 × 255 is the high half of (x + 1) × 257.
inline constexpr short kDivide255Multiplier = 257;

// ⌊x / 255⌋ as the kernel forms it: byte pairs (255 − alpha, alpha) times the signed pairs
// (old − 128, target − 128), summed (always within 16 bits signed), plus kBlendSumOffset,
// and divided by the multiply.
inline uint8_t IntegerBlend(uint8_t old, uint8_t target, uint8_t alpha) {
    const int sum = (255 - alpha) * (old - 128) + alpha * (target - 128);
    const auto xPlusOne = static_cast<uint16_t>(sum + kBlendSumOffset + 1);
    return static_cast<uint8_t>((uint32_t{xPlusOne} * kDivide255Multiplier) >> 16);
}

}  // namespace Tintoro::Tools
