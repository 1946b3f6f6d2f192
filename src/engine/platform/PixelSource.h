#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct TextureImage;

// Makes an image's pixels when they are first needed (a picture decoded from its file),
// so that a picture nobody draws or reads never takes its memory or its decoding time.
class PixelSource {
public:
    virtual ~PixelSource() = default;
    // Fills `pixels` (already width × height × 4 bytes of zero) with RGBA, row 0 at the
    // bottom. Runs once, on whichever thread first needs the pixels.
    virtual void Fill(std::vector<uint8_t>& pixels) = 0;
    // The PNG file the pixels are decoded from, for a decoder elsewhere that makes the
    // same pixels from it (the browser's); nullptr when they come from no file.
    virtual const std::vector<uint8_t>* PngFile() const { return nullptr; }
    // The pictures these pixels are made from (a composition's layers), so that a worker
    // can have them made elsewhere first and then make these a band of rows at a time;
    // empty when they are made from none.
    virtual std::span<const std::shared_ptr<const TextureImage>> MadeFrom() const { return {}; }
    // Rows [first, end) of what Fill makes, the same bytes, into `pixels` (at least `end`
    // rows long), once every picture of MadeFrom() has its pixels. Only a source made
    // from pictures is asked.
    virtual void FillRows(std::vector<uint8_t>& /*pixels*/, int /*first*/, int /*end*/) {}
};

}  // namespace engine
