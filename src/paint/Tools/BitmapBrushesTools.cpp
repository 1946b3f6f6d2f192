#include "paint/Tools/BitmapBrushesTools.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "paint/PixelCoord.h"
#include "paint/Tools/CpuFeatures.h"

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

// The rules of one stamp that do not change from pixel to pixel.
struct StampRules {
    bool protectBlack;    // canDrawOnBlack is false
    bool targetIsBrush;   // Simple: the brush pixel is its own target colour
    bool customAlpha;     // blend factor from each brush pixel's alpha
    uint8_t target[4];    // constant target colour (Clear, Default)
    float a0;             // blend factor when the brush alpha is not used
};

// Writes a batch of rows of one stamp.
using BlendRowsFn = void (*)(const StampRow* rows, int count, const StampRules& rules);

inline bool IsOpaqueBlack(const uint8_t* p) { return p[3] != 0 && p[0] == 0 && p[1] == 0 && p[2] == 0; }

inline bool Skipped(const uint8_t* surface, const uint8_t* brush, const uint8_t* lock, bool protectBlack) {
    if (protectBlack && IsOpaqueBlack(surface)) return true;
    if (brush[3] == 0) return true;
    return lock && lock[0] != 1;
}

// The blend in single precision, truncated: new = old + t × (target − old).
inline uint8_t Blend(uint8_t old, uint8_t target, float t) {
    return static_cast<uint8_t>(static_cast<int>(static_cast<float>(old) + t * static_cast<float>(target - old)));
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
        for (int c = 0; c < 4; ++c) p[c] = Blend(p[c], target[c], t);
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

// Eight pixels at a time with the same single-precision operations as BlendRowScalar
// (division, multiply, add and truncation are exact IEEE operations either way), so the
// bytes are identical; the tail goes through the scalar loop.
template <bool kLock, bool kProtectBlack, bool kTargetIsBrush, bool kCustomAlpha>
__attribute__((target("avx2"))) void BlendRowsAvx2(const StampRow* rows, int count, const StampRules& rules) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low24 = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i lowByte = _mm256_set1_epi32(0xFF);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256 k255 = _mm256_set1_ps(255.f);
    const __m256 constT = _mm256_set1_ps(rules.a0);
    const __m256 constTarget =
        _mm256_setr_ps(rules.target[0], rules.target[1], rules.target[2], rules.target[3], rules.target[0],
                       rules.target[1], rules.target[2], rules.target[3]);
    const __m256i s0 = SpreadControl(0), s1 = SpreadControl(1), s2 = SpreadControl(2), s3 = SpreadControl(3);

    for (int r = 0; r < count; ++r) {
        uint8_t* const dst = rows[r].dst;
        const uint8_t* const brushRow = rows[r].brush;
        const uint8_t* const lockRow = rows[r].lock;
        const int n = rows[r].n;
        int j = 0;
        for (; j + 8 <= n; j += 8) {
            uint8_t* p = dst + j * 4;
            const __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
            const __m256i brush = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(brushRow + j * 4));
            const __m256i alpha = _mm256_srli_epi32(brush, 24);

            if (_mm256_testz_si256(alpha, alpha)) continue;  // a transparent stretch of the brush
            // With the brush's own alpha a transparent pixel blends by t = 0, which leaves it
            // exactly as it is, so only a constant factor has to skip it.
            __m256i keep = _mm256_cmpeq_epi32(zero, zero);
            if constexpr (!kCustomAlpha) keep = _mm256_xor_si256(_mm256_cmpeq_epi32(alpha, zero), keep);
            if constexpr (kLock) {
                const __m256i lock = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lockRow + j * 4));
                keep = _mm256_and_si256(keep, _mm256_cmpeq_epi32(_mm256_and_si256(lock, lowByte), one));
            }
            if constexpr (kProtectBlack) {
                const __m256i noColour = _mm256_cmpeq_epi32(_mm256_and_si256(old, low24), zero);
                keep = _mm256_andnot_si256(_mm256_andnot_si256(_mm256_cmpeq_epi32(old, zero), noColour), keep);
            }
            if (_mm256_testz_si256(keep, keep)) continue;

            __m256 t;
            if constexpr (kCustomAlpha) t = _mm256_div_ps(_mm256_cvtepi32_ps(alpha), k255);
            else t = constT;
            __m256 target0 = constTarget, target1 = constTarget, target2 = constTarget, target3 = constTarget;
            if constexpr (kTargetIsBrush) {
                target0 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, s0));
                target1 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, s1));
                target2 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, s2));
                target3 = _mm256_cvtepi32_ps(_mm256_shuffle_epi8(brush, s3));
            }
            // outK holds pixels k and k + 4; the packs put them back in order.
            const __m256i out0 = BlendSpread(_mm256_shuffle_epi8(old, s0), target0, _mm256_permute_ps(t, 0x00));
            const __m256i out1 = BlendSpread(_mm256_shuffle_epi8(old, s1), target1, _mm256_permute_ps(t, 0x55));
            const __m256i out2 = BlendSpread(_mm256_shuffle_epi8(old, s2), target2, _mm256_permute_ps(t, 0xAA));
            const __m256i out3 = BlendSpread(_mm256_shuffle_epi8(old, s3), target3, _mm256_permute_ps(t, 0xFF));
            const __m256i packed =
                _mm256_packus_epi16(_mm256_packs_epi32(out0, out1), _mm256_packs_epi32(out2, out3));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_blendv_epi8(old, packed, keep));
        }
        if (j < n) {
            const StampRow tail{dst + j * 4, brushRow + j * 4, lockRow ? lockRow + j * 4 : nullptr, n - j};
            BlendRowScalar(tail, rules);
        }
    }
}

template <bool kLock, bool kProtectBlack, bool kTargetIsBrush>
BlendRowsFn PickAlpha(bool customAlpha) {
    return customAlpha ? &BlendRowsAvx2<kLock, kProtectBlack, kTargetIsBrush, true>
                       : &BlendRowsAvx2<kLock, kProtectBlack, kTargetIsBrush, false>;
}

template <bool kLock, bool kProtectBlack>
BlendRowsFn PickTarget(const StampRules& rules) {
    return rules.targetIsBrush ? PickAlpha<kLock, kProtectBlack, true>(rules.customAlpha)
                               : PickAlpha<kLock, kProtectBlack, false>(rules.customAlpha);
}

template <bool kLock>
BlendRowsFn PickBlack(const StampRules& rules) {
    return rules.protectBlack ? PickTarget<kLock, true>(rules) : PickTarget<kLock, false>(rules);
}

#endif

void BlendRowsScalar(const StampRow* rows, int count, const StampRules& rules) {
    for (int r = 0; r < count; ++r) BlendRowScalar(rows[r], rules);
}

void CopyRows(const StampRow* rows, int count, const StampRules& rules) {
    for (int r = 0; r < count; ++r) CopyRow(rows[r], rules);
}

// How this stamp writes its rows: copied, or blended by the vector kernel made for its
// rules when the processor has one, else by the scalar loop.
BlendRowsFn PickWriter(const StampRules& rules, bool additive, bool lock) {
    if (!additive) return &CopyRows;
#ifdef TINTORO_HAS_AVX2_PATH
    if (CpuHasAvx2()) return lock ? PickBlack<true>(rules) : PickBlack<false>(rules);
#endif
    (void)rules, (void)lock;  // the scalar loop reads the rules per row
    return &BlendRowsScalar;
}

}  // namespace

void BitmapBrushesTools::DrawCustomBrush2(int px, int py, const PaintView& view) {
    const PaintView::Rules& paint = view.rules;
    const int64_t w = view.brush.width;
    const int64_t h = view.brush.height;
    if (h < 1 || w < 1) return;
    if (static_cast<int64_t>(view.brush.bytes.size()) < w * h * 4) return;
    // Without a lock buffer nothing is painted, whether the lock area is on or not.
    if (!view.lockMask || view.lockMask->empty()) return;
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
        default: return;  // pattern brushes are not part of this build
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
    if (colLo >= colHi) return;

    const BlendRowsFn write = PickWriter(rules, paint.additive, paint.useLockArea);
    // Rows go to the writer in batches, so that its set-up is paid once per batch.
    std::array<StampRow, 64> batch;
    int batched = 0;
    for (int64_t r = 0; r < h; ++r) {
        // Row 0 lands on row startY from column startX; every later row on row
        // startY + r - 1 from column startX + 1, and nowhere at all when startY is 0.
        int64_t base;
        if (r == 0) base = startY * texW + startX;
        else if (startY != 0) base = (startY + r - 1) * texW + startX + 1;
        else base = -texW + startX + 1;
        const int64_t lo = std::max(colLo, -base);
        const int64_t hi = std::min(colHi, limit - base);
        if (lo >= hi) continue;
        const int64_t first = base + lo;
        batch[batched++] = {view.pixels.data() + first * 4, view.brush.bytes.data() + (r * w + lo) * 4,
                            paint.useLockArea ? lockMask.data() + first * 4 : nullptr, static_cast<int>(hi - lo)};
        if (batched == static_cast<int>(batch.size())) {
            write(batch.data(), batched, rules);
            batched = 0;
        }
    }
    if (batched) write(batch.data(), batched, rules);
}

void BitmapBrushesTools::DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, const PaintView& view) {
    int64_t x0 = PixelCoord(start.x), y0 = PixelCoord(start.y);
    const int64_t x1 = PixelCoord(end.x), y1 = PixelCoord(end.y);
    const int64_t dx = std::llabs(x1 - x0), dy = std::llabs(y1 - y0);
    const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int64_t err = dx - dy;
    const int spacing = view.rules.brushSize / 2;
    int counter = 0;
    while (true) {
        if (++counter > spacing) {
            DrawCustomBrush2(static_cast<int>(x0), static_cast<int>(y0), view);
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
}

}  // namespace Tintoro::Tools
