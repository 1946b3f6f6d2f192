#include "engine/app/ContactSheet.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/app/PngStream.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/PngReader.h"
#include "engine/assets/TrueTypeCheck.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Rgb {
    uint8_t r, g, b;
};
// The salon's paper and ink.
constexpr Rgb kPaper{244, 237, 228};
constexpr Rgb kInk{58, 42, 58};
// The full label size; PutLabel may go down to 10.
constexpr float kLabelPixels = 14;

// A file that can't be opened gives an empty vector rather than an error.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One band of the sheet's rows, from `top` down, drawn in sheet coordinates; what falls
// outside the band is left out. The sheet is written a band at a time, so that a long
// run's sheet is never whole in memory.
class Band {
public:
    Band(int width, int top, int height)
        : width_(width), top_(top), height_(height), rgb_(static_cast<size_t>(width) * height * 3) {
        for (size_t i = 0; i < rgb_.size(); i += 3) {
            rgb_[i] = kPaper.r;
            rgb_[i + 1] = kPaper.g;
            rgb_[i + 2] = kPaper.b;
        }
    }

    // Averages each thumbnail pixel over the block of the picture it covers.
    void PutThumbnail(const PngReader::Image& image, int left, int top, int w, int h) {
        for (int y = 0; y < h; ++y) {
            // Integer bounds of the source block. Shrinking 10 rows to 4, y = 1 covers rows 2 to
            // 4. When the picture is smaller than the thumbnail the block could be empty, so max
            // keeps at least one row; the columns do the same, and n below is never 0.
            const int y0 = y * image.height / h, y1 = std::max(y0 + 1, (y + 1) * image.height / h);
            for (int x = 0; x < w; ++x) {
                const int x0 = x * image.width / w, x1 = std::max(x0 + 1, (x + 1) * image.width / w);
                unsigned sum[3] = {0, 0, 0}, n = 0;
                for (int sy = y0; sy < y1; ++sy)
                    for (int sx = x0; sx < x1; ++sx, ++n) {
                        const uint8_t* p = &image.rgba[(static_cast<size_t>(sy) * image.width + sx) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                    }
                for (int c = 0; c < 3; ++c) Pixel(left + x, top + y)[c] = static_cast<uint8_t>(sum[c] / n);
            }
        }
    }

    void Frame(int left, int top, int w, int h) {
        // The border lies one pixel outside the given rectangle, so it doesn't cover the
        // thumbnail.
        for (int x = left - 1; x <= left + w; ++x) Ink(x, top - 1, 1), Ink(x, top + h, 1);
        for (int y = top - 1; y <= top + h; ++y) Ink(left - 1, y, 1), Ink(left + w, y, 1);
    }

    // The text on one line from (left, baseline), made smaller to fit `maxWidth` pixels
    // (down to a size still readable, then cut).
    void PutLabel(const stbtt_fontinfo* font, const std::string& text, int left, int baseline, int maxWidth) {
        if (!font) return;
        float scale = stbtt_ScaleForPixelHeight(font, kLabelPixels);
        float width = 0;
        // First pass: measure the whole text at full size to choose the scale before drawing.
        for (unsigned char c : text) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(font, c, &advance, &bearing);
            width += static_cast<float>(advance) * scale;
        }
        // For example, 200 pixels of text in a width of 160 scales 14 down to 11.2. Text 280 wide
        // would need 7, so it stays at 10 and the loop below cuts it.
        if (width > static_cast<float>(maxWidth))
            scale = std::max(scale * static_cast<float>(maxWidth) / width, stbtt_ScaleForPixelHeight(font, 10));
        float pen = 0;
        for (unsigned char c : text) {
            int advance = 0, bearing = 0;
            stbtt_GetCodepointHMetrics(font, c, &advance, &bearing);
            int x0, y0, x1, y1;
            stbtt_GetCodepointBitmapBox(font, c, scale, scale, &x0, &y0, &x1, &y1);
            // Stop at the first glyph whose right edge would pass the limit, so no letter is drawn
            // in part.
            if (pen + static_cast<float>(x1) > static_cast<float>(maxWidth)) break;
            const int gw = x1 - x0, gh = y1 - y0;
            // A space has an empty box: nothing is drawn, but the pen still moves on.
            if (gw > 0 && gh > 0) {
                glyph_.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmap(font, glyph_.data(), gw, gh, gw, scale, scale, c);
                for (int y = 0; y < gh; ++y)
                    for (int x = 0; x < gw; ++x)
                        Ink(left + static_cast<int>(pen) + x0 + x, baseline + y0 + y, glyph_[y * gw + x] / 255.f);
            }
            pen += static_cast<float>(advance) * scale;
        }
    }

    bool WriteTo(PngStream& png) const {
        const size_t row = static_cast<size_t>(width_) * 3;
        for (int y = 0; y < height_; ++y)
            if (!png.WriteRow({rgb_.data() + y * row, row})) return false;
        return true;
    }

private:
    uint8_t* Pixel(int x, int y) { return &rgb_[(static_cast<size_t>(y - top_) * width_ + x) * 3]; }
    void Ink(int x, int y, float k) {
        if (x < 0 || y < top_ || x >= width_ || y >= top_ + height_) return;
        uint8_t* p = Pixel(x, y);
        const uint8_t ink[3] = {kInk.r, kInk.g, kInk.b};
        for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(static_cast<float>(p[c]) * (1 - k) + ink[c] * k + 0.5f);
    }

    int width_, top_, height_;
    std::vector<uint8_t> rgb_;
    std::vector<uint8_t> glyph_;
};

}  // namespace

bool ContactSheet::Write(const std::vector<std::string>& pictures, const std::string& path, std::string& error) {
    if (pictures.empty()) {
        error = "no screenshots for a contact sheet";
        return false;
    }
    // One picture in memory at a time: a long run leaves many full screens.
    auto decode = [&](size_t i) {
        PngReader::Image image;
        std::string reason;
        if (!PngReader::Read(ReadBytes(pictures[i]), image, reason)) image = {};
        return image;
    };
    int thumbHeight = kThumbWidth * 16 / 9;  // the phone's portrait screen, until a picture says otherwise
    for (size_t i = 0; i < pictures.size(); ++i) {
        std::vector<uint8_t> bytes = ReadBytes(pictures[i]);
        if (!PngReader::Check(bytes).empty()) continue;
        int w = 0, h = 0;
        PngReader::HeaderSize(bytes, w, h);
        thumbHeight = std::max(1, kThumbWidth * h / w);
        break;
    }

    const int count = static_cast<int>(pictures.size());
    const int columns = std::min(kColumns, count), rows = (count + kColumns - 1) / kColumns;
    const int cellW = kThumbWidth + kGap, cellH = thumbHeight + kLabelHeight + kGap;
    const int width = columns * cellW + kGap;
    PngStream png;
    if (!png.Open(path, width, rows * cellH + kGap)) {
        error = "cannot write the contact sheet " + path;
        return false;
    }

    // The labels' font, checked before the font reader sees it (as every font is).
    const std::vector<uint8_t> fontBytes = ReadBytes(AssetDatabase::FontPath("DejaVuSans"));
    stbtt_fontinfo fontInfo;
    const bool bFont = !fontBytes.empty() && TrueTypeCheck::Check(fontBytes).empty() &&
                       stbtt_InitFont(&fontInfo, fontBytes.data(), 0);

    // A band per row of pictures (the last one with the sheet's bottom margin): each
    // picture's thumbnail, frame and label lie inside its own row's band.
    bool bWritten = true;
    for (int row = 0; row < rows && bWritten; ++row) {
        Band band(width, row * cellH, cellH + (row + 1 == rows ? kGap : 0));
        for (int i = row * kColumns; i < std::min(count, (row + 1) * kColumns); ++i) {
            const int left = kGap + (i % kColumns) * cellW, top = kGap + row * cellH;
            const PngReader::Image image = decode(static_cast<size_t>(i));
            if (image.width > 0) band.PutThumbnail(image, left, top, kThumbWidth, thumbHeight);
            band.Frame(left, top, kThumbWidth, thumbHeight);
            band.PutLabel(bFont ? &fontInfo : nullptr, fs::path(pictures[static_cast<size_t>(i)]).stem().string(), left,
                          top + thumbHeight + kLabelHeight - 7, kThumbWidth);
        }
        bWritten = band.WriteTo(png);
    }
    if (!png.Close() || !bWritten) {
        error = "cannot write the contact sheet " + path;
        return false;
    }
    return true;
}

}  // namespace engine
