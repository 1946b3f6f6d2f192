#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <pixman.h>

#include "engine/core/Color.h"
#include "engine/platform/DrawList.h"

namespace engine {

struct TextureImage;
class UploadPacer;

// Draws a frame's draw list in software with pixman into 32-bit ARGB words (SDL's
// ARGB8888 layout, top row first): textures mapped affinely per quad or triangle with
// the nearest texel, tinted, and blended over what is there; untextured geometry in its
// colour. Screen-aligned quads go to pixman as rectangles, placed and sampled as SDL's
// software blits place and sample them; turned quads and other triangles cover the
// pixels whose centres lie inside them, through a coverage mask the size of the frame.
// Textures are kept as premultiplied copies with their images, refreshed only in the rows
// that changed; sampling is always nearest texel, whatever the command's filter. Drawing allocates nothing once every texture has its copy.
class PixmanRasterizer {
public:
    // `pixels` (height rows of `pitch` bytes) must outlive the rasteriser.
    PixmanRasterizer(uint32_t* pixels, int width, int height, int pitch);
    ~PixmanRasterizer();
    PixmanRasterizer(const PixmanRasterizer&) = delete;
    PixmanRasterizer& operator=(const PixmanRasterizer&) = delete;

    // Fills the frame with the list's clear colour (opaque) and draws the list over it.
    void Draw(const DrawList& list);
    // Brings the copies of the list's textures up to date as a window would before
    // drawing them, within what `pacer` lets the frame copy, and draws nothing.
    void Prepare(const DrawList& list, UploadPacer& pacer);

private:
    // One piece of geometry mapped by one affine transform: a quad whose opposite sides
    // are parallel, or a triangle. Corners in frame pixels, y down.
    struct Piece {
        float x[4], y[4];
        float u[4], v[4];
        int corners;
        Color32 tint;
    };

    // The premultiplied copy of `texture`, made or brought up to date.
    pixman_image_t* Bind(const TextureImage& texture);
    // Brings a whole copy up to date with the rows changed since, counted by `pacer`.
    static void CopyChangedRows(const TextureImage& texture, UploadPacer& pacer);
    void DrawPiece(const Piece& piece, pixman_image_t* texture);
    // Pixels whose centres lie inside the piece, as rows of the coverage masks; false
    // when there are none. Fills `alpha` into the a8 mask and, when `colour` is set,
    // the colour word into the component mask.
    bool FillCoverage(const Piece& piece, uint8_t alpha, const uint32_t* colour, pixman_box32_t& box);
    void ClearCoverage(const pixman_box32_t& box, bool colour);

    pixman_image_t* frame_;
    int width_, height_;
    // Coverage masks of the whole frame: one alpha byte a pixel, and premultiplied tint
    // words for the coloured second pass; zero outside the piece being drawn. Only turned
    // or non-rectangular pieces write them, so they are taken zeroed from the system
    // (calloc) and a page costs memory only once a piece has covered it.
    struct FreeBuffer {
        void operator()(void* p) const { std::free(p); }
    };
    std::unique_ptr<uint8_t[], FreeBuffer> coverage_;
    std::unique_ptr<uint32_t[], FreeBuffer> colourCoverage_;
    pixman_image_t* coverageImage_;
    pixman_image_t* colourCoverageImage_;
    // One-pixel repeating images: a solid colour, an alpha and a component tint, set
    // before each use.
    uint32_t solidPixel_ = 0, alphaPixel_ = 0, tintPixel_ = 0;
    pixman_image_t* solid_;
    pixman_image_t* alpha_;
    pixman_image_t* tint_;
};

}  // namespace engine
