#pragma once
#include <cstdint>
#include <span>

// The pixel work that derives every image of a tattoo from its design. Each function
// walks whole RGBA byte buffers of one size (row 0 at the bottom) once, reading a byte as
// byte ÷ 255 and writing a float channel back rounded to the nearest byte, as a texture
// does; none allocates. The output may be the input.
class TattooImages {
public:
    using Bytes = std::span<const uint8_t>;
    using Out = std::span<uint8_t>;

    // The design at 40 % of its alpha, colours unchanged.
    static void Stencil(Bytes design, Out out);
    // A stencil pixel's alpha byte: the design's alpha channel × 0.4, rounded to a byte.
    static uint8_t StencilAlpha(uint8_t alpha);
    // Opaque white where the design's alpha is 0.95 or more, opaque black elsewhere.
    // Returns the index of the first white pixel, or -1 when there is none.
    static int64_t Mask(Bytes design, Out out);
    // Black everywhere: a pixel under half alpha keeps its alpha, any other gets
    // 0.7 × its darkness, so the design's dark lines stay visible above the inks.
    static void BlackDetails(Bytes design, Out out);
    // The design as canvas bytes (channel × 255 truncated); with `dimDark` a dark pixel
    // (r + g + b below 0.5) keeps 60 % of its alpha, so ink painted over it shows.
    static void CanvasFromDesign(Bytes design, Out canvas, bool dimDark);
    // The overlay `b` blended over the painted canvas `a` by its alpha; a dark canvas
    // pixel more than 30 % opaque becomes opaque again. `a` and `b` have one size.
    static void Combine(Bytes a, Bytes b, Out out);
};
