#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/gfx/Texture2D.h"
#include "game/kit/PngWriter.h"
#include "game/kit/TexturePng.h"

using namespace engine;

namespace {

struct PictureCase {
    const char* name;
    int width, height;
    // The bytes of pixel (x, y), row 0 at the bottom.
    std::function<Color32(int x, int y)> pixel;
};

uint32_t Noise(int x, int y) {
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

std::shared_ptr<Texture2D> Make(const PictureCase& c) {
    auto texture = Texture2D::Create(c.width, c.height);
    auto bytes = texture->rawData();
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const Color32 p = c.pixel(x, y);
            uint8_t* out = &bytes[(static_cast<size_t>(y) * c.width + x) * 4];
            out[0] = p.r, out[1] = p.g, out[2] = p.b, out[3] = p.a;
        }
    return texture;
}

// Sizes and contents that reach every part of the writer: a single pixel, odd sizes,
// noise that repeats nothing, flat colour whose repeats run past the longest one a file
// can name, and a pattern repeating from farther back than a repeat can reach.
const std::vector<PictureCase> kPictures = {
    {"OnePixel", 1, 1, [](int, int) { return Color32(200, 10, 30, 128); }},
    {"OddSize", 3, 5, [](int x, int y) { return Color32(x * 60, y * 40, 7, 255); }},
    {"WideNoise", 301, 7, [](int x, int y) { const uint32_t n = Noise(x, y); return Color32(n, n >> 8, n >> 16, n >> 24); }},
    {"TallNoise", 5, 333, [](int x, int y) { const uint32_t n = Noise(y, x); return Color32(n >> 3, n >> 11, n, 255); }},
    {"Flat", 528, 600, [](int, int) { return Color32(232, 188, 160, 255); }},
    {"Transparent", 64, 64, [](int, int) { return Color32(0, 0, 0, 0); }},
    {"FarRepeats", 600, 120,
     [](int x, int y) { const uint32_t n = Noise(x % 97, (y / 3) % 17); return Color32(n, n >> 8, x & 0xFF, 255); }},
    {"SoftPicture", 528, 600,
     [](int x, int y) {
         const int dx = x - 264, dy = y - 300;
         if (dx * dx + dy * dy < 200 * 200) return Color32(160 + x / 8, 40, 30 + y / 16, 255);
         return Color32(240 - y / 5, 200 - y / 6, 170, 255);
     }},
};

class PngWriterPictures : public ::testing::TestWithParam<PictureCase> {};

// The file decodes to the very bytes of the texture, and bands of any size make the same
// file as all rows at once.
TEST_P(PngWriterPictures, DecodesToTheSamePixelsWhateverTheBands) {
    const auto picture = Make(GetParam());
    const std::vector<uint8_t> whole = TexturePng::Encode(*picture);
    std::string why;
    const auto decoded = TexturePng::Decode(whole, why);
    ASSERT_TRUE(decoded) << why;
    ASSERT_EQ(decoded->width(), picture->width());
    ASSERT_EQ(decoded->height(), picture->height());
    const auto expected = picture->GetRawTextureData();
    const auto got = decoded->GetRawTextureData();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), got.begin(), got.end()));

    for (const int band : {1, 7, 100}) {
        PngWriter writer(*picture);
        int calls = 0;
        while (!writer.EncodeRows(band)) ++calls;
        EXPECT_EQ(calls + 1, (picture->height() + band - 1) / band) << "bands of " << band;
        EXPECT_EQ(writer.TakeFile(), whole) << "bands of " << band;
    }
}

INSTANTIATE_TEST_SUITE_P(Kit, PngWriterPictures, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

// Repeats make small files: a flat picture is under a hundredth of its pixels' bytes, and
// a picture like a saved one under a tenth.
TEST(PngWriter, RepeatsMakeSmallFiles) {
    EXPECT_LT(TexturePng::Encode(*Make(kPictures[4])).size(), 528u * 600 * 4 / 100);
    EXPECT_LT(TexturePng::Encode(*Make(kPictures[7])).size(), 528u * 600 * 4 / 10);
}

TEST(PngWriter, NoFileBeforeTheLastRow) {
    const auto picture = Make(kPictures[1]);
    PngWriter writer(*picture);
    EXPECT_FALSE(writer.EncodeRows(4));
    EXPECT_FALSE(writer.done());
    EXPECT_TRUE(writer.TakeFile().empty());
    EXPECT_TRUE(writer.EncodeRows(4));
    EXPECT_FALSE(writer.TakeFile().empty());
}

}  // namespace
