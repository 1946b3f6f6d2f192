#include "game/salon/TattooImages.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Color.h"

using engine::ChannelToByte;

namespace {

// Byte → channel, as reading a texture pixel gives it.
struct ChannelTable {
    std::array<float, 256> value{};
    ChannelTable() {
        for (int v = 0; v < 256; ++v) value[v] = static_cast<float>(v) / 255.f;
    }
};
const ChannelTable kChannel;

inline float Channel(uint8_t byte) { return kChannel.value[byte]; }

// A per-byte answer computed once, for the channels that depend on one byte only.
template <class F>
std::array<uint8_t, 256> ByteTable(F f) {
    std::array<uint8_t, 256> table{};
    for (int v = 0; v < 256; ++v) table[v] = f(Channel(static_cast<uint8_t>(v)));
    return table;
}

// The two hot loops of choosing a design work on whole pixels, as 32-bit words with the
// alpha in the top byte.
static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian RGBA words");

// The smallest alpha byte whose channel is 0.95 or more.
uint32_t FirstMaskAlpha() {
    uint32_t a = 0;
    while (a < 256 && !(Channel(static_cast<uint8_t>(a)) >= 0.95f)) ++a;
    return a;
}
const uint32_t kMaskAlpha = FirstMaskAlpha();

uint32_t Word(const uint8_t* p) {
    uint32_t w;
    std::memcpy(&w, p, 4);
    return w;
}
// Channel × 255 in single precision, truncated: the canvas's colour bytes.
const std::array<uint8_t, 256> kCanvasByte = ByteTable([](float c) { return static_cast<uint8_t>(c * 255.f); });
// The dimmed alpha: the first product in single precision, the second in double.
const std::array<uint8_t, 256> kCanvasDimmed =
    ByteTable([](float a) { return static_cast<uint8_t>(static_cast<double>(a * 255.f) * 0.6); });

size_t PixelBytes(TattooImages::Bytes in, TattooImages::Out out) { return (in.size() < out.size() ? in.size() : out.size()) & ~size_t{3}; }

}  // namespace

uint8_t TattooImages::StencilAlpha(uint8_t alpha) { return static_cast<uint8_t>((alpha * 4u + 5u) / 10u); }

void TattooImages::Stencil(Bytes design, Out out) {
    const size_t pixels = PixelBytes(design, out) / 4;
    const uint8_t* in = design.data();
    uint8_t* to = out.data();
    size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: alpha a → (4a + 5) ÷ 10, the division as (x × 6554) >> 16,
    // exact for every x up to 1025.
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF), five = _mm_set1_epi32(5), tenth = _mm_set1_epi32(6554);
    for (; i + 4 <= pixels; i += 4) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 4));
        const __m128i x = _mm_add_epi32(_mm_slli_epi32(_mm_srli_epi32(w, 24), 2), five);
        const __m128i alpha = _mm_mulhi_epu16(x, tenth);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4),
                         _mm_or_si128(_mm_and_si128(w, colour), _mm_slli_epi32(alpha, 24)));
    }
#endif
    for (; i < pixels; ++i) {
        const uint32_t w = Word(in + i * 4);
        const uint32_t result = (w & 0x00FFFFFFu) | (uint32_t{StencilAlpha(static_cast<uint8_t>(w >> 24))} << 24);
        std::memcpy(to + i * 4, &result, 4);
    }
}

int64_t TattooImages::Mask(Bytes design, Out out) {
    const size_t pixels = PixelBytes(design, out) / 4;
    const uint8_t* in = design.data();
    int64_t first = -1;
    for (size_t i = 0; i < pixels; ++i)
        if (in[i * 4 + 3] >= kMaskAlpha) {
            first = static_cast<int64_t>(i);
            break;
        }
    uint8_t* to = out.data();
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i below = _mm_set1_epi32(static_cast<int>(kMaskAlpha) - 1), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= pixels; i += 4) {
        const __m128i alpha = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i * 4)), 24);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i * 4), _mm_or_si128(_mm_cmpgt_epi32(alpha, below), opaque));
    }
#endif
    for (; i < pixels; ++i) {
        const uint32_t result = (Word(in + i * 4) >> 24) >= kMaskAlpha ? 0xFFFFFFFFu : 0xFF000000u;
        std::memcpy(to + i * 4, &result, 4);
    }
    return first;
}

void TattooImages::BlackDetails(Bytes design, Out out) {
    const size_t n = PixelBytes(design, out);
    for (size_t i = 0; i < n; i += 4) {
        const uint8_t a = design[i + 3];
        uint8_t alpha = a;  // a byte read as a channel and written back is itself
        if (Channel(a) >= 0.5f) {
            const float sum = Channel(design[i]) + Channel(design[i + 1]) + Channel(design[i + 2]);
            alpha = ChannelToByte((sum / -3.f + 1.f) * 0.7f);
        }
        out[i] = out[i + 1] = out[i + 2] = 0;
        out[i + 3] = alpha;
    }
}

void TattooImages::CanvasFromDesign(Bytes design, Out canvas, bool dimDark) {
    const size_t n = PixelBytes(design, canvas);
    for (size_t i = 0; i < n; i += 4) {
        const uint8_t r = design[i], g = design[i + 1], b = design[i + 2], a = design[i + 3];
        const bool dark = dimDark && Channel(r) + Channel(g) + Channel(b) < 0.5f;
        canvas[i] = kCanvasByte[r];
        canvas[i + 1] = kCanvasByte[g];
        canvas[i + 2] = kCanvasByte[b];
        canvas[i + 3] = dark ? kCanvasDimmed[a] : kCanvasByte[a];
    }
}

void TattooImages::Combine(Bytes a, Bytes b, Out out) {
    size_t n = PixelBytes(a, out);
    if (b.size() < n) n = b.size() & ~size_t{3};
    for (size_t i = 0; i < n; i += 4) {
        const float ar = Channel(a[i]), ag = Channel(a[i + 1]), ab = Channel(a[i + 2]), aa = Channel(a[i + 3]);
        const float t = Channel(b[i + 3]);  // a byte's channel is already within 0..1
        const float s = ar + ag + ab;
        out[i] = ChannelToByte(ar + (Channel(b[i]) - ar) * t);
        out[i + 1] = ChannelToByte(ag + (Channel(b[i + 1]) - ag) * t);
        out[i + 2] = ChannelToByte(ab + (Channel(b[i + 2]) - ab) * t);
        out[i + 3] = s < 1.f && aa > 0.3f ? 255 : a[i + 3];
    }
}
