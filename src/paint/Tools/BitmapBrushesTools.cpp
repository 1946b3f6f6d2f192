#include "paint/Tools/BitmapBrushesTools.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "paint/PixelCoord.h"
#include "paint/Tools/CpuFeatures.h"
#include "paint/Tools/StampBlend.h"

namespace Tintoro::Tools {
namespace {

// One surface row's worth of a stamp: `n` brush pixels written to `n` consecutive surface
// pixels. `lock` is null when the lock area is off.
struct StampRow {
    uint8_t* dst;
    const uint8_t* brush;
    const uint8_t* lock;
    int n;
};

// Brush rows that take the same columns of the brush, one surface row apart: row k of the
// run is written from dst + k × dstStride (the lock flags move with it) and read from
// brush + k × brushStride, in bytes. A stamp is at most three runs (its first brush row,
// the rows that fit whole, one that the end of the buffers cuts short), so its set-up
// costs the same whatever its height.
struct StampRun {
    uint8_t* dst;
    const uint8_t* brush;
    const uint8_t* lock;
    int64_t dstStride, brushStride;
    int n, rows;
};

inline StampRow RowOf(const StampRun& run, int k) {
    return {run.dst + k * run.dstStride, run.brush + k * run.brushStride,
            run.lock ? run.lock + k * run.dstStride : nullptr, run.n};
}

// The rules of one stamp that do not change from pixel to pixel.
struct StampRules {
    bool protectBlack;    // canDrawOnBlack is false
    bool targetIsBrush;   // Simple: the brush pixel is its own target colour
    bool customAlpha;     // blend factor from each brush pixel's alpha
    uint8_t target[4];    // constant target colour (Clear, Default)
    float a0;             // blend factor when the brush alpha is not used
};

// Writes the runs of one stamp, in order.
using WriteRunsFn = void (*)(const StampRun* runs, int count, const StampRules& rules);

inline bool IsOpaqueBlack(const uint8_t* p) { return p[3] != 0 && p[0] == 0 && p[1] == 0 && p[2] == 0; }

inline bool Skipped(const uint8_t* surface, const uint8_t* brush, const uint8_t* lock, bool protectBlack) {
    if (protectBlack && IsOpaqueBlack(surface)) return true;
    if (brush[3] == 0) return true;
    return lock && lock[0] != 1;
}

// Calls write(surface pixel, brush pixel, target colour) for every pixel of the row that
// the stamp's tests let through.
template <class Write>
void ForEachPaintedPixel(const StampRow& row, const StampRules& rules, Write write) {
    for (int j = 0; j < row.n; ++j) {
        uint8_t* p = row.dst + j * 4;
        const uint8_t* b = row.brush + j * 4;
        if (Skipped(p, b, row.lock ? row.lock + j * 4 : nullptr, rules.protectBlack)) continue;
        write(p, b, rules.targetIsBrush ? b : rules.target);
    }
}

void CopyRow(const StampRow& row, const StampRules& rules) {
    ForEachPaintedPixel(row, rules, [](uint8_t* p, const uint8_t*, const uint8_t* target) {
        for (int c = 0; c < 4; ++c) p[c] = target[c];
    });
}

void BlendRowScalar(const StampRow& row, const StampRules& rules) {
    ForEachPaintedPixel(row, rules, [&rules](uint8_t* p, const uint8_t* b, const uint8_t* target) {
        const float t = rules.customAlpha ? static_cast<float>(b[3]) / 255.f : rules.a0;
        for (int c = 0; c < 4; ++c) p[c] = FloatBlend(p[c], target[c], t);
    });
}

#ifdef TINTORO_HAS_AVX2_PATH

// The shuffle that spreads pixel k of each 128-bit half (four pixels) over four 32-bit
// channels.
__attribute__((target("avx2"))) inline __m256i SpreadControl(int k) {
    const auto c = static_cast<char>(4 * k);
    return _mm256_setr_epi8(c, -1, -1, -1, static_cast<char>(c + 1), -1, -1, -1, static_cast<char>(c + 2), -1, -1, -1,
                            static_cast<char>(c + 3), -1, -1, -1, c, -1, -1, -1, static_cast<char>(c + 1), -1, -1, -1,
                            static_cast<char>(c + 2), -1, -1, -1, static_cast<char>(c + 3), -1, -1, -1);
}

// The blend of one spread pixel pair: old + t × (target − old), truncated.
__attribute__((target("avx2"))) inline __m256i BlendSpread(__m256i old, __m256 target, __m256 t) {
    const __m256 o = _mm256_cvtepi32_ps(old);
    return _mm256_cvttps_epi32(_mm256_add_ps(o, _mm256_mul_ps(t, _mm256_sub_ps(target, o))));
}

// kFloatAlphas as a bit set, one word a lane: bit 31 − (alpha >> 3) of word alpha & 7, so
// that shifting the word left by alpha >> 3 brings the alpha's bit to the sign.
constexpr std::array<uint32_t, 8> FloatAlphaBits() {
    std::array<uint32_t, 8> bits{};
    for (const uint8_t a : kFloatAlphas) bits[a & 7] |= uint32_t{1} << (31 - (a >> 3));
    return bits;
}
alignas(32) constexpr std::array<uint32_t, 8> kFloatAlphaBits = FloatAlphaBits();

// What stays the same over a whole stamp.
struct KernelConstants {
    __m256i s0, s1, s2, s3;    // SpreadControl(0 .. 3)
    __m256i alphaSpread;       // each pixel's alpha byte into all four of its bytes
    __m256i floatAlphaBits;    // kFloatAlphas as a bit set, one word a lane
    __m256 constT;             // the blend factor when the brush alpha is not used
    __m256 constTargetFloat;   // the constant target, two pixels of floats
    __m256i constTargetSigned; // the constant target's bytes − 128, eight pixels
    __m256i lockFlag;          // a lock flag of 1, shifted to the top byte
    __m256i colourBytes;       // the three colour bytes of a pixel
    __m256i bias;              // 128 in every byte: unsigned bytes to signed
    __m256i sumOffset;         // kBlendSumOffset + 1 in every 16-bit lane
    __m256i divide255;         // kDivide255Multiplier in every 16-bit lane
};

// A value the compiler must keep (in a register, or spilled and read back) rather than
// rebuild from its constant inside the loop, which it otherwise does when registers run
// short, at three instructions a time.
__attribute__((target("avx2"))) inline __m256i Opaque(__m256i v) {
    asm("" : "+x"(v));
    return v;
}

__attribute__((target("avx2"))) inline KernelConstants MakeConstants(const StampRules& rules) {
    KernelConstants k;
    k.s0 = SpreadControl(0), k.s1 = SpreadControl(1), k.s2 = SpreadControl(2), k.s3 = SpreadControl(3);
    k.alphaSpread = _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7, 7, 7, 11,
                                     11, 11, 11, 15, 15, 15, 15);
    k.floatAlphaBits = _mm256_load_si256(reinterpret_cast<const __m256i*>(kFloatAlphaBits.data()));
    k.lockFlag = Opaque(_mm256_set1_epi32(1 << 24));
    k.colourBytes = Opaque(_mm256_set1_epi32(0x00FFFFFF));
    k.bias = Opaque(_mm256_set1_epi8(static_cast<char>(0x80)));
    k.sumOffset = Opaque(_mm256_set1_epi16(kBlendSumOffset + 1));
    k.divide255 = Opaque(_mm256_set1_epi16(kDivide255Multiplier));
    k.constT = _mm256_set1_ps(rules.a0);
    const uint8_t* t = rules.target;
    k.constTargetFloat = _mm256_setr_ps(t[0], t[1], t[2], t[3], t[0], t[1], t[2], t[3]);
    k.constTargetSigned =
        _mm256_set1_epi32(static_cast<int>((t[0] | t[1] << 8 | t[2] << 16 | static_cast<uint32_t>(t[3]) << 24) ^ 0x80808080u));
    return k;
}

// Eight pixels blended in single precision with the same operations as BlendRowScalar
// (division, multiply, add and truncation are exact IEEE operations either way).
template <bool kTargetIsBrush, bool kCustomAlpha>
__attribute__((target("avx2"))) inline __m256i FloatBlendEight(__m256i old, __m256i brush, const KernelConstants& k) {
    __m256 t;
    if constexpr (kCustomAlpha) t = _mm256_div_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(brush, 24)), _mm256_set1_ps(255.f));
    else t = k.constT;
    __m256 target0 = k.constTargetFloat, target1 = target0, target2 = target0, target3 = target0;
    if constexpr (kTargetIsBrush) {
        target0 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, k.s0));
        target1 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, k.s1));
        target2 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, k.s2));
        target3 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, k.s3));
    }
    // outK holds pixels k and k + 4; the packs put them back in order.
    const __m256i out0 = BlendSpread(_mm256_shuffle_epi8(old, k.s0), target0, _mm256_permute_ps(t, 0x00));
    const __m256i out1 = BlendSpread(_mm256_shuffle_epi8(old, k.s1), target1, _mm256_permute_ps(t, 0x55));
    const __m256i out2 = BlendSpread(_mm256_shuffle_epi8(old, k.s2), target2, _mm256_permute_ps(t, 0xAA));
    const __m256i out3 = BlendSpread(_mm256_shuffle_epi8(old, k.s3), target3, _mm256_permute_ps(t, 0xFF));
    return _mm256_packus_epi16(_mm256_packs_epi32(out0, out1), _mm256_packs_epi32(out2, out3));
}

// The sums x + 1 of eight pixels as IntegerBlend forms them, sixteen channels to a
// register: bytes interleaved as (255 − a, a) weights and (old − 128, target − 128)
// values, so that one multiply-add per pair gives x − 255 × 128. `lo` holds pixels 0, 1,
// 4 and 5, `hi` pixels 2, 3, 6 and 7, so that packing the two puts them back in order.
struct BlendSums {
    __m256i lo, hi;
};

template <bool kTargetIsBrush>
__attribute__((target("avx2"))) inline BlendSums SumsEight(__m256i old, __m256i brush, const KernelConstants& k) {
    const __m256i alpha = _mm256_shuffle_epi8(brush, k.alphaSpread);
    const __m256i inverse = _mm256_xor_si256(alpha, _mm256_set1_epi8(-1));  // 255 − a
    const __m256i targetS = kTargetIsBrush ? _mm256_xor_si256(brush, k.bias) : k.constTargetSigned;
    const __m256i oldS = _mm256_xor_si256(old, k.bias);
    const __m256i offset = k.sumOffset;
    return {_mm256_add_epi16(
                _mm256_maddubs_epi16(_mm256_unpacklo_epi8(inverse, alpha), _mm256_unpacklo_epi8(oldS, targetS)), offset),
            _mm256_add_epi16(
                _mm256_maddubs_epi16(_mm256_unpackhi_epi8(inverse, alpha), _mm256_unpackhi_epi8(oldS, targetS)), offset)};
}

// ⌊x / 255⌋ from x + 1.
__attribute__((target("avx2"))) inline __m256i Divide255(__m256i xPlusOne, const KernelConstants& k) {
    return _mm256_mulhi_epu16(xPlusOne, k.divide255);
}

// Eight pixels blended by the brush's own alpha: ⌊x / 255⌋ in every channel.
template <bool kTargetIsBrush>
__attribute__((target("avx2"))) inline __m256i IntegerBlendEight(__m256i old, __m256i brush, const KernelConstants& k,
                                                                  BlendSums& sums) {
    sums = SumsEight<kTargetIsBrush>(old, brush, k);
    return _mm256_packus_epi16(Divide255(sums.lo, k), Divide255(sums.hi, k));
}

// The float blend can fall one short of ⌊x / 255⌋ only where x is a multiple of 255
// while the channel moves down (old > target). Both as byte masks:
template <bool kTargetIsBrush>
__attribute__((target("avx2"))) inline __m256i GoingDown(__m256i old, __m256i brush, const KernelConstants& k) {
    const __m256i targetS = kTargetIsBrush ? _mm256_xor_si256(brush, k.bias) : k.constTargetSigned;
    return _mm256_cmpgt_epi8(_mm256_xor_si256(old, k.bias), targetS);
}

__attribute__((target("avx2"))) inline __m256i WholeQuotients(const BlendSums& sums, const KernelConstants& k) {
    const __m256i one = _mm256_set1_epi16(1);
    // x − 1 and x give different quotients exactly when x is a nonzero multiple of 255.
    const __m256i sameLo = _mm256_cmpeq_epi16(Divide255(_mm256_sub_epi16(sums.lo, one), k), Divide255(sums.lo, k));
    const __m256i sameHi = _mm256_cmpeq_epi16(Divide255(_mm256_sub_epi16(sums.hi, one), k), Divide255(sums.hi, k));
    return _mm256_xor_si256(_mm256_packs_epi16(sameLo, sameHi), _mm256_set1_epi8(-1));
}

// The sign bit of each 32-bit lane whose alpha (0 .. 255) is one of kFloatAlphas. The
// permute reads only the index's low three bits, so the alpha picks its word by alpha & 7
// and its bit by alpha >> 3.
__attribute__((target("avx2"))) inline __m256i FloatAlphaSigns(__m256i alpha, const KernelConstants& k) {
    return _mm256_sllv_epi32(_mm256_permutevar8x32_epi32(k.floatAlphaBits, alpha), _mm256_srli_epi32(alpha, 3));
}

__attribute__((target("avx2"), always_inline)) inline __m256i LoadEight(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

__attribute__((target("avx2"), always_inline)) inline void StoreEight(uint8_t* p, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v);
}

__attribute__((target("avx2"), always_inline)) inline __m128i LoadFour(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__attribute__((target("avx2"), always_inline)) inline void StoreFour(uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Four pixels of two rows as one group of eight; `b` null leaves the upper four empty.
__attribute__((target("avx2"), always_inline)) inline __m256i LoadFourAndFour(const uint8_t* a, const uint8_t* b) {
    const __m256i low = _mm256_zextsi128_si256(LoadFour(a));
    return b ? _mm256_inserti128_si256(low, LoadFour(b), 1) : low;
}

// Eight pixels blended from their values `old`, the brush pixels `brush` and the slots
// of their lock flags `lock`, only in the lanes of `lanes`; false when none changes.
template <bool kLock, bool kProtectBlack, bool kTargetIsBrush, bool kCustomAlpha>
__attribute__((target("avx2"), always_inline)) inline bool BlendEight(__m256i old, __m256i brush, __m256i lock,
                                                                        __m256i lanes, const KernelConstants& k,
                                                                        __m256i& out) {
    const __m256i zero = _mm256_setzero_si256();
    // A transparent stretch of the brush:
    if (_mm256_testz_si256(brush, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) return false;
    const __m256i alpha = _mm256_srli_epi32(brush, 24);

    // With the brush's own alpha a transparent pixel blends by t = 0, which leaves it
    // exactly as it is, so only a constant factor has to skip it.
    __m256i keep = lanes;
    if constexpr (!kCustomAlpha) keep = _mm256_andnot_si256(_mm256_cmpeq_epi32(alpha, zero), keep);
    if constexpr (kLock) keep = _mm256_and_si256(keep, _mm256_cmpeq_epi32(_mm256_slli_epi32(lock, 24), k.lockFlag));
    if constexpr (kProtectBlack) {
        // Opaque pure black: its three colour bytes zero and its alpha byte not.
        const __m256i opaqueBlack = _mm256_cmpeq_epi32(_mm256_cmpeq_epi8(old, zero), k.colourBytes);
        keep = _mm256_andnot_si256(opaqueBlack, keep);
    }
    if (_mm256_testz_si256(keep, keep)) return false;

    __m256i blended;
    if constexpr (kCustomAlpha) {
        BlendSums sums;
        blended = IntegerBlendEight<kTargetIsBrush>(old, brush, k, sums);
        // A pixel of one of the sixteen alphas takes the float blend, if one of its
        // channels is a case where the two can differ; there are none where no channel
        // moves down, as where the ink has already reached its colour.
        const __m256i down = GoingDown<kTargetIsBrush>(old, brush, k);
        if (!_mm256_testz_si256(down, keep)) {
            const __m256i floatLanes = _mm256_and_si256(_mm256_srai_epi32(FloatAlphaSigns(alpha, k), 31), keep);
            if (!_mm256_testz_si256(down, floatLanes) &&
                !_mm256_testz_si256(_mm256_and_si256(WholeQuotients(sums, k), down), floatLanes))
                blended = FloatBlendEight<kTargetIsBrush, true>(old, brush, k);
        }
    } else {
        blended = FloatBlendEight<kTargetIsBrush, false>(old, brush, k);
    }
    out = _mm256_blendv_epi8(old, blended, keep);
    return true;
}

// The vector kernel made for one stamp's rules, bytes identical to BlendRowScalar. A row
// is blended eight pixels at a time; its last pixels stay in vector code, since falling
// into scalar code with the upper halves dirty costs more than the whole row:
// - a row of fewer than eight goes through masked loads and stores;
// - one to four pixels past its groups of eight: the row's last four, and those of the
//   next row of the run, make one group;
// - five to seven: the row's last eight are one more group.
// A group that reaches back into pixels the row's groups have written is blended from the
// values they had before the row was (the shared pixels come out the same either way).
template <bool kLock, bool kProtectBlack, bool kTargetIsBrush, bool kCustomAlpha>
class RunKernel {
public:
    __attribute__((target("avx2"))) explicit RunKernel(const StampRules& rules) : k_(MakeConstants(rules)) {}

    __attribute__((target("avx2"))) void Run(const StampRun& run) const {
        const int n = run.n, whole = n & ~7, over = n - whole;
        if (n < 8) {
            const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
            for (int r = 0; r < run.rows; ++r) ShortRow(RowOf(run, r), lanes);
        } else if (over == 0) {
            for (int r = 0; r < run.rows; ++r) Groups(RowOf(run, r), whole);
        } else if (over > 4) {
            for (int r = 0; r < run.rows; ++r) {
                const StampRow row = RowOf(run, r);
                const int last = (n - 8) * 4;
                const __m256i lastOld = LoadEight(row.dst + last);
                Groups(row, whole);
                Group(lastOld, row.dst + last, row.brush + last, kLock ? row.lock + last : nullptr);
            }
        } else {
            for (int r = 0; r < run.rows; r += 2) {
                const StampRow row = RowOf(run, r);
                const bool paired = r + 1 < run.rows;
                const StampRow next = paired ? RowOf(run, r + 1) : StampRow{};
                const int last = (n - 4) * 4;
                const __m128i lastOld = LoadFour(row.dst + last);
                Groups(row, whole);
                const __m128i nextLastOld = paired ? LoadFour(next.dst + last) : _mm_setzero_si128();
                if (paired) Groups(next, whole);
                TwoRowsLastFour(row, next, paired, _mm256_set_m128i(nextLastOld, lastOld), last);
            }
        }
    }

private:
    // Pixels [0, end) of a row, end a multiple of eight.
    __attribute__((target("avx2"), always_inline)) void Groups(const StampRow& row, int end) const {
        for (int j = 0; j < end * 4; j += 32)
            Group(LoadEight(row.dst + j), row.dst + j, row.brush + j, kLock ? row.lock + j : nullptr);
    }

    __attribute__((target("avx2"), always_inline)) void Group(__m256i old, uint8_t* dst, const uint8_t* brush,
                                                              const uint8_t* lock) const {
        __m256i out;
        if (BlendEight<kLock, kProtectBlack, kTargetIsBrush, kCustomAlpha>(
                old, LoadEight(brush), kLock ? LoadEight(lock) : _mm256_setzero_si256(), AllLanes(), k_, out))
            StoreEight(dst, out);
    }

    __attribute__((target("avx2"), always_inline)) void ShortRow(const StampRow& row, __m256i lanes) const {
        auto* const dst = reinterpret_cast<int*>(row.dst);
        const __m256i old = _mm256_maskload_epi32(dst, lanes);
        const __m256i brush = _mm256_maskload_epi32(reinterpret_cast<const int*>(row.brush), lanes);
        const __m256i lock =
            kLock ? _mm256_maskload_epi32(reinterpret_cast<const int*>(row.lock), lanes) : _mm256_setzero_si256();
        __m256i out;
        if (BlendEight<kLock, kProtectBlack, kTargetIsBrush, kCustomAlpha>(old, brush, lock, lanes, k_, out))
            _mm256_maskstore_epi32(dst, lanes, out);
    }

    // The last four pixels (from byte `last`) of `row` and, when paired, of `next`, from
    // their values before either row was blended.
    __attribute__((target("avx2"), always_inline)) void TwoRowsLastFour(const StampRow& row, const StampRow& next,
                                                                       bool paired, __m256i old, int last) const {
        const __m256i brush = LoadFourAndFour(row.brush + last, paired ? next.brush + last : nullptr);
        const __m256i lock = kLock ? LoadFourAndFour(row.lock + last, paired ? next.lock + last : nullptr)
                                   : _mm256_setzero_si256();
        __m256i out;
        if (!BlendEight<kLock, kProtectBlack, kTargetIsBrush, kCustomAlpha>(old, brush, lock, AllLanes(), k_,
                                                                            out))
            return;
        StoreFour(row.dst + last, _mm256_castsi256_si128(out));
        if (paired) StoreFour(next.dst + last, _mm256_extracti128_si256(out, 1));
    }

    __attribute__((target("avx2"), always_inline)) static __m256i AllLanes() {
        return _mm256_set1_epi32(-1);
    }

    KernelConstants k_;
};

template <bool kLock, bool kProtectBlack, bool kTargetIsBrush, bool kCustomAlpha>
__attribute__((target("avx2"))) void BlendRunsAvx2(const StampRun* runs, int count, const StampRules& rules) {
    const RunKernel<kLock, kProtectBlack, kTargetIsBrush, kCustomAlpha> kernel(rules);
    for (int i = 0; i < count; ++i) kernel.Run(runs[i]);
}

template <bool kLock, bool kProtectBlack, bool kTargetIsBrush>
WriteRunsFn PickAlpha(bool customAlpha) {
    return customAlpha ? &BlendRunsAvx2<kLock, kProtectBlack, kTargetIsBrush, true>
                       : &BlendRunsAvx2<kLock, kProtectBlack, kTargetIsBrush, false>;
}

template <bool kLock, bool kProtectBlack>
WriteRunsFn PickTarget(const StampRules& rules) {
    return rules.targetIsBrush ? PickAlpha<kLock, kProtectBlack, true>(rules.customAlpha)
                               : PickAlpha<kLock, kProtectBlack, false>(rules.customAlpha);
}

template <bool kLock>
WriteRunsFn PickBlack(const StampRules& rules) {
    return rules.protectBlack ? PickTarget<kLock, true>(rules) : PickTarget<kLock, false>(rules);
}

#endif

template <class WriteRow>
void ForEachRow(const StampRun* runs, int count, WriteRow writeRow) {
    for (int i = 0; i < count; ++i)
        for (int r = 0; r < runs[i].rows; ++r) writeRow(RowOf(runs[i], r));
}

void BlendRunsScalar(const StampRun* runs, int count, const StampRules& rules) {
    ForEachRow(runs, count, [&rules](const StampRow& row) { BlendRowScalar(row, rules); });
}

void CopyRuns(const StampRun* runs, int count, const StampRules& rules) {
    ForEachRow(runs, count, [&rules](const StampRow& row) { CopyRow(row, rules); });
}

// How this stamp writes its rows: copied, or blended by the vector kernel made for its
// rules when the processor has one, else by the scalar loop.
WriteRunsFn PickWriter(const StampRules& rules, bool additive, bool lock) {
    if (!additive) return &CopyRuns;
#ifdef TINTORO_HAS_AVX2_PATH
    if (CpuHasAvx2()) return lock ? PickBlack<true>(rules) : PickBlack<false>(rules);
#endif
    (void)rules, (void)lock;  // the scalar loop reads the rules per row
    return &BlendRunsScalar;
}

}  // namespace

engine::RowSpan BitmapBrushesTools::DrawCustomBrush2(int px, int py, const PaintView& view) {
    const PaintView::Rules& paint = view.rules;
    const int64_t w = view.brush.width;
    const int64_t h = view.brush.height;
    if (h < 1 || w < 1) return {};
    if (static_cast<int64_t>(view.brush.bytes.size()) < w * h * 4) return {};
    // Without a lock buffer nothing is painted, whether the lock area is on or not.
    if (!view.lockMask || view.lockMask->empty()) return {};
    const std::vector<uint8_t>& lockMask = *view.lockMask;

    StampRules rules{};
    rules.protectBlack = !paint.canDrawOnBlack;
    switch (paint.mode) {
        case BrushProperties::Clear:
            rules.target[0] = paint.clearColor.r, rules.target[1] = paint.clearColor.g;
            rules.target[2] = paint.clearColor.b, rules.target[3] = paint.clearColor.a;
            break;
        case BrushProperties::Default:
            rules.target[0] = paint.paintColor.r, rules.target[1] = paint.paintColor.g;
            rules.target[2] = paint.paintColor.b, rules.target[3] = paint.paintColor.a;
            break;
        case BrushProperties::Simple: rules.targetIsBrush = true; break;
        default: return {};  // pattern brushes are not part of this build
    }
    rules.customAlpha = paint.useBrushAlpha;
    const float a0 = paint.alphaStrength * static_cast<float>(paint.paintColor.a) / 255.f;
    rules.a0 = a0 > 0 ? (a0 < 1 ? a0 : 1) : 0;  // NaN counts as 0

    const int64_t texW = view.width;
    const int64_t startX = px - w / 2;
    const int64_t startY = py - h / 2;
    // Pixels the stamp may touch: inside the surface buffer and, with the lock area on,
    // inside the lock buffer (a flag that cannot be read is not 1).
    int64_t limit = static_cast<int64_t>(view.pixels.size() / 4);
    if (paint.useLockArea) limit = std::min(limit, static_cast<int64_t>(lockMask.size() / 4));
    // The column test uses startX + x on every row: it keeps -1 <= startX + x <= texW - 2.
    const int64_t colLo = std::max<int64_t>(0, -1 - startX);
    const int64_t colHi = std::min<int64_t>(w, texW - 1 - startX);
    if (colLo >= colHi) return {};

    // Row 0 lands on row startY from column startX; every later row r on row
    // startY + r - 1 from column startX + 1, and nowhere at all when startY is 0.
    std::array<StampRun, 3> runs;
    int count = 0;
    int64_t lowest = INT64_MAX, highest = -1;  // first and last pixel written
    // Brush rows [r, r + rows), the first landing from surface pixel `base` on, cut to
    // brush columns [lo, hi).
    auto addRun = [&](int64_t r, int64_t rows, int64_t base, int64_t lo, int64_t hi) {
        if (rows < 1 || lo >= hi) return;
        const int64_t first = base + lo;
        lowest = std::min(lowest, first);
        highest = std::max(highest, base + (rows - 1) * texW + hi - 1);
        runs[count++] = {view.pixels.data() + first * 4, view.brush.bytes.data() + (r * w + lo) * 4,
                         paint.useLockArea ? lockMask.data() + first * 4 : nullptr, texW * 4, w * 4,
                         static_cast<int>(hi - lo), static_cast<int>(rows)};
    };
    // Row r cut to what the columns and the buffers allow.
    auto addRow = [&](int64_t r, int64_t base) {
        addRun(r, 1, base, std::max(colLo, -base), std::min(colHi, limit - base));
    };
    addRow(0, startY * texW + startX);
    if (startY != 0) {
        // A later row landing below surface row 0 has all its columns before the buffer.
        // From there on each row takes columns [colLo, colHi) whole, up to the last one
        // the buffers hold whole; the row after it may fit in part, and none after that
        // (a row is at least as wide as the stamp).
        auto baseOf = [&](int64_t r) { return (startY + r - 1) * texW + startX + 1; };
        const int64_t firstRow = std::max<int64_t>(1, 1 - startY);
        const int64_t spare = limit - (startX + 1 + colHi);  // row y fits whole while y × texW <= spare
        const int64_t lastWholeY = spare >= 0 ? spare / texW : -((-spare + texW - 1) / texW);
        const int64_t endRow = std::clamp(lastWholeY - startY + 2, firstRow, std::max(firstRow, h));
        addRun(firstRow, endRow - firstRow, baseOf(firstRow), colLo, colHi);
        if (endRow < h) addRow(endRow, baseOf(endRow));
    }
    if (count == 0) return {};
    PickWriter(rules, paint.additive, paint.useLockArea)(runs.data(), count, rules);
    return {static_cast<int>(lowest / texW), static_cast<int>(highest / texW) + 1};
}

engine::RowSpan BitmapBrushesTools::DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, const PaintView& view) {
    int64_t x0 = PixelCoord(start.x), y0 = PixelCoord(start.y);
    const int64_t x1 = PixelCoord(end.x), y1 = PixelCoord(end.y);
    const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx - dy;
    const int spacing = view.rules.brushSize / 2;
    int counter = 0;
    engine::RowSpan rows;
    while (true) {
        if (++counter > spacing) {
            rows.Add(DrawCustomBrush2(static_cast<int>(x0), static_cast<int>(y0), view));
            counter = 0;
        }
        if (x0 == x1 && y0 == y1) break;
        const int64_t e2 = 2 * err;
        if (e2 > -dy) {
            err -= dy;
            x0 += sx;
        }
        if (e2 < dx) {
            err += dx;
            y0 += sy;
        }
    }
    return rows;
}

}  // namespace Tintoro::Tools
