#pragma once
#include <cstdint>
#include <vector>

namespace engine {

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
};

}  // namespace engine
