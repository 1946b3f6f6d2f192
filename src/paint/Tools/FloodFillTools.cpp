#include "paint/Tools/FloodFillTools.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tools/CpuFeatures.h"

namespace Tintoro::Tools {
namespace {

// The matching rule as byte ranges: a channel matches when it lies in [lo, hi] around the
// seed's channel or, if the paint colour counts, around the paint colour's.
struct MatchRule {
    uint8_t seedLo[4], seedHi[4];
    uint8_t paintLo[4], paintHi[4];
    bool acceptPaint;

    MatchRule(const uint8_t* seed, const engine::Color32& paint, int tolerance, bool accept) : acceptPaint(accept) {
        const uint8_t paintBytes[4] = {paint.r, paint.g, paint.b, paint.a};
        for (int c = 0; c < 4; ++c) {
            seedLo[c] = static_cast<uint8_t>(std::max(0, seed[c] - tolerance));
            seedHi[c] = static_cast<uint8_t>(std::min(255, seed[c] + tolerance));
            paintLo[c] = static_cast<uint8_t>(std::max(0, paintBytes[c] - tolerance));
            paintHi[c] = static_cast<uint8_t>(std::min(255, paintBytes[c] + tolerance));
        }
    }
    bool Matches(const uint8_t* p) const {
        for (int c = 0; c < 4; ++c) {
            const bool bySeed = p[c] >= seedLo[c] && p[c] <= seedHi[c];
            const bool byPaint = acceptPaint && p[c] >= paintLo[c] && p[c] <= paintHi[c];
            if (!bySeed && !byPaint) return false;
        }
        return true;
    }
};

// Match bits of `n` <= 64 consecutive pixels: bit i for pixel i.
uint64_t MatchWordScalar(const uint8_t* px, int n, const MatchRule& rule) {
    uint64_t word = 0;
    for (int i = 0; i < n; ++i)
        if (rule.Matches(px + static_cast<size_t>(i) * 4)) word |= uint64_t{1} << i;
    return word;
}

#ifdef TINTORO_HAS_AVX2_PATH

__attribute__((target("avx2"))) inline __m256i RepeatPixel(const uint8_t* c) {
    return _mm256_set1_epi32(static_cast<int>(c[0] | c[1] << 8 | c[2] << 16 | static_cast<uint32_t>(c[3]) << 24));
}

// Zero in each byte that lies in [lo, hi].
__attribute__((target("avx2"))) inline __m256i OutOfRange(__m256i p, __m256i lo, __m256i hi) {
    return _mm256_or_si256(_mm256_subs_epu8(p, hi), _mm256_subs_epu8(lo, p));
}

// Match bits of eight pixels.
template <bool kAcceptPaint>
__attribute__((target("avx2"))) inline uint64_t MatchEight(const uint8_t* px, __m256i seedLo, __m256i seedHi,
                                                            __m256i paintLo, __m256i paintHi) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(px));
    __m256i match;
    if constexpr (kAcceptPaint) {
        const __m256i channelOk = _mm256_or_si256(_mm256_cmpeq_epi8(OutOfRange(p, seedLo, seedHi), zero),
                                                  _mm256_cmpeq_epi8(OutOfRange(p, paintLo, paintHi), zero));
        match = _mm256_cmpeq_epi32(channelOk, _mm256_cmpeq_epi32(zero, zero));
    } else {
        match = _mm256_cmpeq_epi32(OutOfRange(p, seedLo, seedHi), zero);
    }
    return static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(match)));
}

// Match bits of a row of `w` pixels: word k holds pixels 64k .. 64k + 63.
template <bool kAcceptPaint>
__attribute__((target("avx2"))) void MatchRowAvx2(const uint8_t* row, int w, const MatchRule& rule, uint64_t* out) {
    const __m256i seedLo = RepeatPixel(rule.seedLo), seedHi = RepeatPixel(rule.seedHi);
    const __m256i paintLo = RepeatPixel(rule.paintLo), paintHi = RepeatPixel(rule.paintHi);
    int x = 0;
    for (; x + 64 <= w; x += 64) {
        const uint8_t* px = row + static_cast<size_t>(x) * 4;
        uint64_t word = 0;
        for (int g = 0; g < 8; ++g)
            word |= MatchEight<kAcceptPaint>(px + g * 32, seedLo, seedHi, paintLo, paintHi) << (g * 8);
        out[x >> 6] = word;
    }
    if (x == w) return;
    uint64_t word = 0;
    int i = 0;
    for (; x + i + 8 <= w; i += 8)
        word |= MatchEight<kAcceptPaint>(row + static_cast<size_t>(x + i) * 4, seedLo, seedHi, paintLo, paintHi) << i;
    word |= MatchWordScalar(row + static_cast<size_t>(x + i) * 4, w - x - i, rule) << i;
    out[x >> 6] = word;
}

#endif

// The seed's 4-connected area of matching pixels as runs, row by row, for a seed on the
// surface and a compared buffer that covers it. It flags the same pixels as visiting one
// pixel at a time, the seed only if the area is more than the seed. Rows are tested with
// the matching rule the first time the fill reaches them, and "open" (matching and not
// yet flagged) is found 64 pixels at a time.
class SpanFill {
public:
    SpanFill(const uint8_t* cmp, uint8_t* lock, int w, int h, const MatchRule& rule, LockFillQueues& scratch)
        : cmp_(cmp), lock_(lock), w_(w), h_(h), words_((w + 63) / 64), rule_(rule), s_(scratch) {
        const size_t bits = static_cast<size_t>(words_) * h;
        s_.matchBits.resize(bits);
        s_.flagBits.assign(bits, 0);
        s_.rowReady.assign(static_cast<size_t>(h), 0);
        s_.spans.clear();
    }

    void Run(int sx, int sy) {
        Prepare(sy);
        const int left = LastClosedAtOrBefore(sy, sx - 1) + 1;
        const int right = FirstClosedFrom(sy, sx) - 1;
        Flag(sy, left, right);
        int64_t flagged = right - left + 1;
        s_.spans.push_back({sy, left, right});
        for (size_t head = 0; head < s_.spans.size(); ++head) {
            const LockFillQueues::Span span = s_.spans[head];
            for (int ny : {span.y - 1, span.y + 1}) {
                if (ny < 0 || ny >= h_) continue;
                Prepare(ny);
                for (int x = FirstOpen(ny, span.left, span.right); x >= 0; x = FirstOpen(ny, x, span.right)) {
                    const int a = x == span.left ? LastClosedAtOrBefore(ny, x - 1) + 1 : x;
                    const int b = FirstClosedFrom(ny, x) - 1;
                    Flag(ny, a, b);
                    flagged += b - a + 1;
                    s_.spans.push_back({ny, a, b});
                    x = b + 2;  // b + 1 is closed
                    if (x > span.right) break;
                }
            }
        }
        if (flagged == 1) lock_[(static_cast<size_t>(sy) * w_ + sx) * 4] = 0;
    }

private:
    // Tests row y with the matching rule the first time the fill reaches it.
    void Prepare(int y) {
        if (s_.rowReady[y]) return;
        s_.rowReady[y] = 1;
        const uint8_t* row = cmp_ + static_cast<size_t>(y) * w_ * 4;
        uint64_t* out = &s_.matchBits[static_cast<size_t>(y) * words_];
#ifdef TINTORO_HAS_AVX2_PATH
        if (CpuHasAvx2()) {
            if (rule_.acceptPaint) MatchRowAvx2<true>(row, w_, rule_, out);
            else MatchRowAvx2<false>(row, w_, rule_, out);
            return;
        }
#endif
        for (int k = 0; k < words_; ++k)
            out[k] = MatchWordScalar(row + static_cast<size_t>(k) * 64 * 4, std::min(64, w_ - k * 64), rule_);
    }
    // Matching and not yet flagged, 64 pixels from x = 64k.
    uint64_t Open(int y, int k) const {
        const size_t i = static_cast<size_t>(y) * words_ + k;
        return s_.matchBits[i] & ~s_.flagBits[i];
    }
    // The first open x in [from, to], or -1.
    int FirstOpen(int y, int from, int to) const {
        int k = from >> 6;
        uint64_t bits = Open(y, k) & (~uint64_t{0} << (from & 63));
        while (true) {
            if (bits) {
                const int x = k * 64 + std::countr_zero(bits);
                return x <= to ? x : -1;
            }
            if (++k * 64 > to) return -1;
            bits = Open(y, k);
        }
    }
    // The first closed x at or after `from`, or w.
    int FirstClosedFrom(int y, int from) const {
        if (from >= w_) return w_;
        int k = from >> 6;
        uint64_t bits = ~Open(y, k) & (~uint64_t{0} << (from & 63));
        while (true) {
            if (bits) return std::min(w_, k * 64 + std::countr_zero(bits));
            if (++k >= words_) return w_;
            bits = ~Open(y, k);
        }
    }
    // The last closed x at or before `from`, or -1.
    int LastClosedAtOrBefore(int y, int from) const {
        if (from < 0) return -1;
        int k = from >> 6;
        const int bit = from & 63;
        uint64_t bits = ~Open(y, k) & (bit == 63 ? ~uint64_t{0} : (uint64_t{1} << (bit + 1)) - 1);
        while (true) {
            if (bits) return k * 64 + 63 - std::countl_zero(bits);
            if (--k < 0) return -1;
            bits = ~Open(y, k);
        }
    }
    void Flag(int y, int a, int b) {
        uint64_t* row = &s_.flagBits[static_cast<size_t>(y) * words_];
        for (int k = a >> 6; k <= b >> 6; ++k) {
            const int lo = k == a >> 6 ? a & 63 : 0, hi = k == b >> 6 ? b & 63 : 63;
            row[k] |= (hi == 63 ? ~uint64_t{0} : (uint64_t{1} << (hi + 1)) - 1) & (~uint64_t{0} << lo);
        }
        // Slots of flag 1, eight at a time.
        static constexpr uint8_t kOnes[32] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                              1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
        uint8_t* slot = lock_ + (static_cast<size_t>(y) * w_ + a) * 4;
        const int n = b - a + 1;
        if (n < 8) {
            for (int i = 0; i < n; ++i) slot[i * 4] = 1;
            return;
        }
        for (int i = 0; i + 8 <= n; i += 8) std::memcpy(slot + i * 4, kOnes, 32);
        std::memcpy(slot + (n - 8) * 4, kOnes, 32);  // the last eight, overlapping
    }

    const uint8_t* cmp_;
    uint8_t* lock_;
    int w_, h_, words_;
    const MatchRule& rule_;
    LockFillQueues& s_;
};

// One pixel at a time, exactly as the rule reads: from the seed, neighbours below, right,
// left and above, each taken when its flag is 0 and it matches, and flagged at once. Used
// when the seed lies off the surface (its index then runs into a neighbouring row) or the
// compared buffer is shorter than the surface; a read past a buffer ends the fill there.
void PixelFill(std::span<const uint8_t> cmp, std::vector<uint8_t>& lock, int w, int h, int sx, int sy,
               const MatchRule& match, LockFillQueues& queues) {
    auto& xs = queues.xs;
    auto& ys = queues.ys;
    xs.clear();
    ys.clear();
    xs.push_back(sx);
    ys.push_back(sy);
    const auto lockSize = static_cast<int64_t>(lock.size());
    const auto cmpSize = static_cast<int64_t>(cmp.size());
    // False when the read fell outside a buffer.
    auto visit = [&](int nx, int ny) {
        const int64_t i = (static_cast<int64_t>(ny) * w + nx) * 4;
        if (i < 0 || i >= lockSize) return false;
        if (lock[i] != 0) return true;
        if (i + 3 >= cmpSize) return false;
        if (!match.Matches(&cmp[i])) return true;
        xs.push_back(nx);
        ys.push_back(ny);
        lock[i] = 1;
        return true;
    };
    for (size_t head = 0; head < xs.size(); ++head) {
        const int px = xs[head], py = ys[head];
        if (py - 1 >= 0 && !visit(px, py - 1)) return;
        if (px + 1 < w && !visit(px + 1, py)) return;
        if (px - 1 >= 0 && !visit(px - 1, py)) return;
        if (py + 1 < h && !visit(px, py + 1)) return;
    }
}

void LockFill(int x, int y, const PaintView& view, std::span<const uint8_t> cmp, const char* name, bool useThreshold,
              bool acceptPaint, LockFillQueues& queues) {
    engine::Log::Info(name);
    if (!view.lockMask) return;
    const int w = view.width, h = view.height;
    const int64_t seedIndex = (static_cast<int64_t>(y) * w + x) * 4;
    if (seedIndex < 0 || seedIndex + 3 >= static_cast<int64_t>(cmp.size())) return;
    const uint8_t* seed = &cmp[seedIndex];
    if (seed[3] != 0 && seed[0] == 0 && seed[1] == 0 && seed[2] == 0 && !view.rules.canDrawOnBlack) return;

    const uint8_t tolerance = useThreshold ? view.rules.threshold : 0;
    const MatchRule rule(seed, view.rules.paintColor, tolerance, acceptPaint);
    const int64_t area = w > 0 && h > 0 ? static_cast<int64_t>(w) * h : 0;
    std::vector<uint8_t>& lock = *view.lockMask;
    // A fresh buffer; the old one goes first, so the new one can take its warm memory.
    std::vector<uint8_t>().swap(lock);
    lock = std::vector<uint8_t>(static_cast<size_t>(area) * 4);
    const bool seedOnSurface = x >= 0 && x < w && y >= 0 && y < h;
    if (seedOnSurface && static_cast<int64_t>(cmp.size()) >= area * 4)
        SpanFill(cmp.data(), lock.data(), w, h, rule, queues).Run(x, y);
    else
        PixelFill(cmp, lock, w, h, x, y, rule, queues);
}

}  // namespace

void FloodFillTools::LockAreaFill(int x, int y, const PaintView& view, LockFillQueues& scratch) {
    LockFill(x, y, view, view.pixels, "LockAreaFill", false, true, scratch);
}

void FloodFillTools::LockAreaFillMaskOnly(int x, int y, const PaintView& view, LockFillQueues& scratch) {
    LockFill(x, y, view, view.paintMask, "LockAreaFillMaskOnly", false, true, scratch);
}

void FloodFillTools::LockMaskFillWithThreshold(int x, int y, const PaintView& view, LockFillQueues& scratch) {
    LockFill(x, y, view, view.pixels, "LockMaskFillWithTreshold", true, true, scratch);
}

void FloodFillTools::LockAreaFillWithThresholdMaskOnly(int x, int y, const PaintView& view, LockFillQueues& scratch) {
    LockFill(x, y, view, view.paintMask, "LockAreaFillWithThresholdMaskOnly", true, false, scratch);
}

}  // namespace Tintoro::Tools
