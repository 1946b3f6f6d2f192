/*
 * Checks how Texture2D turns float colours into bytes and back, the order in which blocks of
 * pixels are read and written, and which calls move its version number. The conversion tests use
 * SetPixel or GetPixel on one side and the raw bytes on the other, so an error in one direction
 * cannot be hidden by the same error in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Texture2D.h"

namespace {

using namespace engine;

// A float channel becomes the nearest byte; exactly half a step rounds up.
TEST(TextureConversion, FloatWritesRoundToTheNearestByte) {
    struct Case {
        float value;
        uint8_t byte;
    };
    // The byte is value × 255 rounded: 0.5 gives 127.5 and so 128, while 127.4 / 255 stays at 127.
    // Values outside 0..1 are clamped, -0.2 to 0 and 1.7 to 255.
    const Case cases[] = {
        {0.f, 0},           {0.49f / 255, 0},     {0.5f / 255, 1},  {1.49f / 255, 1},   {1.5f / 255, 2},
        {0.5f, 128},        {127.4f / 255, 127},  {254.5f / 255, 255}, {1.f, 255},      {-0.2f, 0},
        {1.7f, 255},
    };
    Texture2D tex(1, 1);
    for (const Case& c : cases) {
        tex.SetPixel(0, 0, Color(c.value, c.value, c.value, c.value));
        // No Apply comes before this read, so SetPixel itself has to store the bytes.
        const auto raw = tex.GetRawTextureData();
        for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(raw[ch], c.byte) << "value " << c.value << " channel " << ch;
    }
}

TEST(TextureConversion, ReadingBackGivesTheByteOver255) {
    Texture2D tex(256, 1);
    auto raw = tex.rawData();
    // Alpha runs against the other channels, so a mix-up shows: pixel 10 has red 10 and alpha 245.
    for (int x = 0; x < 256; ++x)
        for (int ch = 0; ch < 4; ++ch) raw[x * 4 + ch] = static_cast<uint8_t>(ch == 3 ? 255 - x : x);
    for (int x = 0; x < 256; ++x) {
        const Color c = tex.GetPixel(x, 0);
        EXPECT_EQ(c.r, x / 255.f);
        EXPECT_EQ(c.a, (255 - x) / 255.f);
        // and a float read back writes the same byte again
        tex.SetPixel(x, 0, c);
        EXPECT_EQ(raw[x * 4], x);
    }
}

// Rows from the bottom, each left to right: "a" is pixel (0, 0).
TEST(TextureConversion, BlockReadsRowByRowFromTheBottom) {
    const std::vector<std::string> art = {
        "mnop",  // row 3, the top
        "ijkl",
        "efgh",
        "abcd",  // row 0
    };
    Texture2D tex(4, 4);
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) {
            // The art lists the top row first, so texture row 0 is art[3].
            const char ch = art[3 - row][x];
            tex.SetPixel(x, row, Color32(static_cast<uint8_t>(ch), 0, 0, 255));
        }
    auto letters = [](const std::vector<Color>& px) {
        std::string s;
        for (const Color& c : px) s += static_cast<char>(Color32(c).r);
        return s;
    };
    // Row 1 gives "fg", then row 2 above it gives "jk".
    EXPECT_EQ(letters(tex.GetPixels(1, 1, 2, 2)), "fgjk");
    EXPECT_EQ(letters(tex.GetPixels(0, 2, 3, 2)), "ijkmno");
    EXPECT_EQ(letters(tex.GetPixels()), "abcdefghijklmnop");

    // A block written back lands in the same order.
    tex.SetPixels(2, 0, 2, 2, tex.GetPixels(0, 2, 2, 2));
    // The block read was i, j, m, n; it now fills columns 2 and 3 of rows 0 and 1, giving "abij"
    // and "efmn".
    EXPECT_EQ(letters(tex.GetPixels(0, 0, 4, 2)), "abijefmn");
}

TEST(TextureConversion, ApplyAndRawUploadsMarkTheTextureChanged) {
    Texture2D tex(2, 2);
    const uint64_t v0 = tex.version();
    tex.SetPixel(0, 0, Color::white());
    EXPECT_EQ(tex.version(), v0) << "pixel writes alone are not uploads";
    tex.Apply();
    EXPECT_GT(tex.version(), v0);
    const uint64_t v1 = tex.version();
    // 2 × 2 pixels of 4 bytes each.
    const std::vector<uint8_t> bytes(16, 7);
    tex.LoadRawTextureData(bytes);
    // Loading raw bytes moves the version by itself, with no Apply after it.
    EXPECT_GT(tex.version(), v1);

    Texture2D copy(tex);
    EXPECT_EQ(copy.GetPixel(1, 1), tex.GetPixel(1, 1));
    EXPECT_EQ(copy.binding(), nullptr) << "a copy gets its own backend copy when first drawn";
}

}  // namespace
