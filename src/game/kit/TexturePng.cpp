/*
 * Turns a texture into PNG bytes in one go through PngWriter, and PNG bytes back into a texture
 * through PngReader.
 */
#include "game/kit/TexturePng.h"

#include <cstring>

#include "engine/assets/PngReader.h"
#include "engine/gfx/Texture2D.h"
#include "game/kit/PngWriter.h"

using namespace engine;

std::vector<unsigned char> TexturePng::Encode(const Texture2D& picture) {
    PngWriter writer(picture);
    // Asking for the full height at once encodes every row in this call, with no spreading over
    // frames.
    writer.EncodeRows(picture.height());
    return writer.TakeFile();
}

std::shared_ptr<Texture2D> TexturePng::Decode(std::span<const uint8_t> bytes, std::string& reason) {
    reason = PngReader::Check(bytes);
    if (!reason.empty()) return nullptr;
    PngReader::Image image;
    if (!PngReader::Read(bytes, image, reason)) return nullptr;
    auto texture = Texture2D::Create(image.width, image.height);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    // Rows are copied in reverse order: with a height of 4, file row 0 lands in texture row 3 and
    // file row 3 in row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(bottomUp.data() + static_cast<size_t>(image.height - 1 - y) * row,
                    image.rgba.data() + static_cast<size_t>(y) * row, row);
    texture->LoadRawTextureData(bottomUp);
    texture->Apply();
    return texture;
}
