#pragma once
// ASCII-art images for the painting engine's tests. Rows are written as the image looks:
// the first text line is the top row, the last one row 0 (the bottom of the texture).

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/gfx/Texture2D.h"

namespace paint_test {

using Art = std::vector<std::string>;
using Bytes = std::vector<uint8_t>;
using Palette = std::map<char, engine::Color32>;

// Surface and mask colours.
inline const Palette& Colours() {
    static const Palette palette = {
        {'.', {0, 0, 0, 0}},         // transparent
        {'#', {0, 0, 0, 255}},       // opaque pure black
        {'W', {255, 255, 255, 255}}, // white
        {'R', {255, 0, 0, 255}},     // red, the default paint colour
        {'G', {0, 255, 0, 255}},     // green
        {'B', {0, 0, 255, 255}},     // blue
        {'M', {255, 0, 255, 255}},   // magenta
        {'k', {1, 0, 0, 255}},       // almost black
        {'g', {127, 127, 127, 255}}, // grey, 128 from white and 127 from black
        {'h', {126, 126, 126, 255}}, // grey, 129 from white
        {'d', {140, 10, 120, 255}},  // within 128 of white in red, of red in green and blue
    };
    return palette;
}

// Brush images: only the alpha matters to most tests; colour white.
inline const Palette& BrushAlphas() {
    static const Palette palette = {
        {'.', {255, 255, 255, 0}},
        {'#', {255, 255, 255, 255}},
        {'+', {255, 255, 255, 128}},
        {'r', {255, 0, 0, 255}},  // for Simple brushes, which paint their own colour
        {'b', {0, 0, 255, 255}},
    };
    return palette;
}

struct Image {
    int width = 0, height = 0;
    Bytes bytes;
};

inline Image FromArt(const Art& art, const Palette& palette = Colours()) {
    Image img;
    img.height = static_cast<int>(art.size());
    img.width = img.height ? static_cast<int>(art[0].size()) : 0;
    img.bytes.resize(static_cast<size_t>(img.width) * img.height * 4);
    for (int row = 0; row < img.height; ++row) {
        const std::string& line = art[img.height - 1 - row];
        if (static_cast<int>(line.size()) != img.width) throw std::invalid_argument("ragged art");
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = palette.at(line[x]);
            uint8_t* p = &img.bytes[(static_cast<size_t>(row) * img.width + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    return img;
}

// Back to art; a colour missing from the palette shows as '?'.
inline Art ToArt(const Bytes& bytes, int width, int height, const Palette& palette = Colours()) {
    Art art(height, std::string(width, '?'));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const uint8_t* p = &bytes[(static_cast<size_t>(row) * width + x) * 4];
            for (const auto& [ch, c] : palette)
                if (c == engine::Color32(p[0], p[1], p[2], p[3])) art[height - 1 - row][x] = ch;
        }
    return art;
}

inline std::shared_ptr<engine::Texture2D> TextureOf(const Image& img) {
    auto tex = engine::Texture2D::Create(img.width, img.height);
    tex->LoadRawTextureData(img.bytes);
    return tex;
}

inline std::shared_ptr<engine::Texture2D> TextureFromArt(const Art& art, const Palette& palette = Colours()) {
    return TextureOf(FromArt(art, palette));
}

// Lock masks: a digit is the flag byte of the pixel ('.' is 0).
inline Bytes LockFromArt(const Art& art) {
    const int h = static_cast<int>(art.size()), w = h ? static_cast<int>(art[0].size()) : 0;
    Bytes lock(static_cast<size_t>(w) * h * 4, 0);
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const char ch = art[h - 1 - row][x];
            lock[(static_cast<size_t>(row) * w + x) * 4] = ch == '.' ? 0 : static_cast<uint8_t>(ch - '0');
        }
    return lock;
}

inline Art LockToArt(const Bytes& lock, int width, int height) {
    Art art(height, std::string(width, '.'));
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const uint8_t* slot = &lock[(static_cast<size_t>(row) * width + x) * 4];
            if (slot[1] || slot[2] || slot[3]) art[height - 1 - row][x] = '?';
            else if (slot[0]) art[height - 1 - row][x] = static_cast<char>('0' + slot[0]);
        }
    return art;
}

inline engine::Color32 PixelAt(const Bytes& bytes, int width, int x, int y) {
    const uint8_t* p = &bytes[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace paint_test
