/*
 * Writes small one-colour PNGs to a temporary folder, has them joined into one sheet, and reads
 * that sheet back to look at single pixels. The expected places are worked out from the sheet's
 * own constants, so the tests follow a change of thumbnail size, gap or column count within the
 * limits noted below. The first test covers a single row, labels and a picture that does not
 * exist; the second covers several rows and the bottom margin.
 */
#include "engine/app/ContactSheet.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/PngReader.h"

// Three screenshots in, one sheet out: each picture shrunk into its place in order, its
// file name under it; a picture that cannot be read keeps its place and its label.

namespace {

namespace fs = std::filesystem;
using engine::ContactSheet;
using engine::PngReader;

struct Rgb {
    int r, g, b;
};

// The picture is 72 × 128, the 9:16 shape that the tests' thumbHeight relies on. It has one opaque
// colour throughout, so shrinking it cannot change the colour found in the middle of its
// thumbnail.
std::string WritePicture(const fs::path& dir, const std::string& name, Rgb colour) {
    const int w = 72, h = 128;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = static_cast<uint8_t>(colour.r);
        rgba[i + 1] = static_cast<uint8_t>(colour.g);
        rgba[i + 2] = static_cast<uint8_t>(colour.b);
        rgba[i + 3] = 255;
    }
    const std::string path = (dir / (name + ".png")).string();
    stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4);
    return path;
}

Rgb At(const PngReader::Image& image, int x, int y) {
    // Rows are stored from the top, four bytes a pixel, so y grows downwards and the labels lie at
    // a larger y than their pictures. The coordinates are not checked against the image.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(ContactSheet, PutsEveryPictureInOrderWithItsLabel) {
    std::string pattern = (fs::temp_directory_path() / "inkparlour-sheet-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the folder's path may be taken from it
    // only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    std::vector<std::string> pictures = {WritePicture(dir, "001-Intro", {255, 0, 0}),
                                         WritePicture(dir, "002-HomeScene-daily-reward", {0, 0, 255})};
    pictures.push_back((dir / "003-Gone.png").string());  // never written
    std::string error;
    ASSERT_TRUE(ContactSheet::Write(pictures, (dir / "sheet.png").string(), error)) << error;

    std::ifstream in(dir / "sheet.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(PngReader::Check(bytes), "") << "every chunk whole, with its checksum";
    PngReader::Image sheet;
    ASSERT_TRUE(PngReader::Read(bytes, sheet, error)) << error;
    const int cell = ContactSheet::kThumbWidth + ContactSheet::kGap;
    // Multiplied before dividing: in whole numbers 128 / 72 alone would be 1 and the thumbnail
    // would count as square.
    const int thumbHeight = ContactSheet::kThumbWidth * 128 / 72;
    // Each cell brings the gap on its left; the one added at the end is the right margin.
    EXPECT_EQ(sheet.width, 3 * cell + ContactSheet::kGap);
    EXPECT_EQ(sheet.height, thumbHeight + ContactSheet::kLabelHeight + 2 * ContactSheet::kGap);

    const int middle = ContactSheet::kGap + thumbHeight / 2;
    // A point 90 pixels into the thumbnail at half its height, clear of the edges. This needs
    // kThumbWidth to stay above 90.
    const Rgb first = At(sheet, ContactSheet::kGap + 90, middle);
    const Rgb second = At(sheet, ContactSheet::kGap + cell + 90, middle);
    EXPECT_EQ(first.r, 255);
    EXPECT_EQ(first.b, 0);
    EXPECT_EQ(second.b, 255);
    EXPECT_EQ(second.r, 0);
    // The place of the missing picture is left as paper, and every place has ink under it.
    const Rgb gone = At(sheet, ContactSheet::kGap + 2 * cell + 90, middle);
    // Neither picture could pass here: the red one has no green and the blue one no red.
    EXPECT_GT(gone.r, 200);
    EXPECT_GT(gone.g, 200);
    for (int i = 0; i < 3; ++i) {
        int inked = 0;
        const int left = ContactSheet::kGap + i * cell;
        // Starts two pixels below the thumbnail, because the blue picture has a red value of 0 and
        // its own pixels would count as ink.
        for (int y = ContactSheet::kGap + thumbHeight + 2; y < sheet.height; ++y)
            for (int x = left; x < left + ContactSheet::kThumbWidth; ++x) inked += At(sheet, x, y).r < 120;
        EXPECT_GT(inked, 40) << "no label under picture " << i;
    }
    fs::remove_all(dir);
}

// The sheet is written a row of pictures at a time: a run longer than a row puts each
// picture in its own row and column, down to the last, and the margin under it.
TEST(ContactSheet, PutsALongRunInRowsDownToTheLast) {
    std::string pattern = (fs::temp_directory_path() / "inkparlour-sheet-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path dir = pattern;
    // Two full rows and one picture alone in a third.
    const int count = 2 * ContactSheet::kColumns + 1;
    std::vector<std::string> pictures;
    // Each picture gets its own colour, so one in the wrong place shows: number 3 is (45, 210,
    // 40). The values fit a byte up to number 17, which holds for at most eight columns.
    for (int i = 0; i < count; ++i)
        pictures.push_back(WritePicture(dir, "shot" + std::to_string(i), {i * 15, 255 - i * 15, 40}));
    std::string error;
    ASSERT_TRUE(ContactSheet::Write(pictures, (dir / "sheet.png").string(), error)) << error;

    std::ifstream in(dir / "sheet.png", std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(PngReader::Check(bytes), "");
    PngReader::Image sheet;
    ASSERT_TRUE(PngReader::Read(bytes, sheet, error)) << error;
    const int cellW = ContactSheet::kThumbWidth + ContactSheet::kGap;
    const int thumbHeight = ContactSheet::kThumbWidth * 128 / 72;
    const int cellH = thumbHeight + ContactSheet::kLabelHeight + ContactSheet::kGap;
    EXPECT_EQ(sheet.height, 3 * cellH + ContactSheet::kGap);
    for (int i = 0; i < count; ++i) {
        const int column = i % ContactSheet::kColumns, row = i / ContactSheet::kColumns;
        const Rgb at = At(sheet, ContactSheet::kGap + column * cellW + 90, ContactSheet::kGap + row * cellH + thumbHeight / 2);
        EXPECT_EQ(at.r, i * 15) << "picture " << i;
        EXPECT_EQ(at.g, 255 - i * 15) << "picture " << i;
    }
    // Two pixels above the bottom edge, below the last row's labels: rows left black there would
    // fail.
    const Rgb margin = At(sheet, sheet.width / 2, sheet.height - 2);
    EXPECT_GT(margin.r, 200);
    fs::remove_all(dir);
}

}  // namespace
