#include "game/kit/TexturePng.h"

#include <cstring>
#include <utility>

#include <stb_image_write.h>

#include "engine/assets/PngReader.h"
#include "engine/gfx/Texture2D.h"

using namespace engine;

namespace {

// The encoder's settings for a game's own files, for as long as one encoding lasts (the
// encoder keeps them in globals, which screenshots read with their defaults). Every row
// "up" filtered and a shorter search for repeats: half the time of trying all five
// filters per row with the longest search, and files of about the same size for the
// pictures and tattoos the game keeps.
class FastPngSettings {
public:
    FastPngSettings()
        : level_(std::exchange(stbi_write_png_compression_level, 5)),
          filter_(std::exchange(stbi_write_force_png_filter, 2)) {}
    ~FastPngSettings() {
        stbi_write_png_compression_level = level_;
        stbi_write_force_png_filter = filter_;
    }
    FastPngSettings(const FastPngSettings&) = delete;
    FastPngSettings& operator=(const FastPngSettings&) = delete;

private:
    int level_, filter_;
};

}  // namespace

std::vector<unsigned char> TexturePng::Encode(const Texture2D& picture) {
    const FastPngSettings settings;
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
