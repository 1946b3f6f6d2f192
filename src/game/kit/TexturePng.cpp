#include "game/kit/TexturePng.h"

#include <cstring>

#include <stb_image_write.h>

#include "engine/assets/PngReader.h"
#include "engine/gfx/Texture2D.h"

using namespace engine;

std::vector<unsigned char> TexturePng::Encode(const Texture2D& picture) {
    const int w = picture.width(), h = picture.height();
    const auto pixels = picture.GetRawTextureData();
    const unsigned char* lastRow = pixels.data() + static_cast<size_t>(h - 1) * w * 4;
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // A negative stride walks the bottom-up rows from the top.
    if (!stbi_write_png_to_func(append, &png, w, h, 4, lastRow, -w * 4)) png.clear();
    return png;
}

std::shared_ptr<Texture2D> TexturePng::Decode(std::span<const uint8_t> bytes, std::string& reason) {
    reason = PngReader::Check(bytes);
    if (!reason.empty()) return nullptr;
    PngReader::Image image;
    if (!PngReader::Read(bytes, image, reason)) return nullptr;
    auto texture = Texture2D::Create(image.width, image.height);
    std::vector<uint8_t> bottomUp(image.rgba.size());
    const size_t row = static_cast<size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(bottomUp.data() + static_cast<size_t>(image.height - 1 - y) * row,
                    image.rgba.data() + static_cast<size_t>(y) * row, row);
    texture->LoadRawTextureData(bottomUp);
    texture->Apply();
    return texture;
}
