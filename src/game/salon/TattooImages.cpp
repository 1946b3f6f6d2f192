#include "game/salon/TattooImages.h"

#include <array>
#include <cstddef>

#include "engine/gfx/Color.h"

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

const std::array<uint8_t, 256> kStencilAlpha = ByteTable([](float a) { return ChannelToByte(a * 0.4f); });
const std::array<uint8_t, 256> kMaskWhite = ByteTable([](float a) { return uint8_t(a >= 0.95f ? 1 : 0); });
// Channel × 255 in single precision, truncated: the canvas's colour bytes.
const std::array<uint8_t, 256> kCanvasByte = ByteTable([](float c) { return static_cast<uint8_t>(c * 255.f); });
// The dimmed alpha: the first product in single precision, the second in double.
const std::array<uint8_t, 256> kCanvasDimmed =
    ByteTable([](float a) { return static_cast<uint8_t>(static_cast<double>(a * 255.f) * 0.6); });

size_t PixelBytes(TattooImages::Bytes in, TattooImages::Out out) { return (in.size() < out.size() ? in.size() : out.size()) & ~size_t{3}; }

}  // namespace

void TattooImages::Stencil(Bytes design, Out out) {
    const size_t n = PixelBytes(design, out);
    for (size_t i = 0; i < n; i += 4) {
        out[i] = design[i];
        out[i + 1] = design[i + 1];
        out[i + 2] = design[i + 2];
        out[i + 3] = kStencilAlpha[design[i + 3]];
    }
}

int64_t TattooImages::Mask(Bytes design, Out out) {
    const size_t n = PixelBytes(design, out);
    int64_t first = -1;
    for (size_t i = 0; i < n; i += 4) {
        const uint8_t white = kMaskWhite[design[i + 3]];
        if (white && first < 0) first = static_cast<int64_t>(i / 4);
        const uint8_t v = white ? 255 : 0;
        out[i] = out[i + 1] = out[i + 2] = v;
        out[i + 3] = 255;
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
