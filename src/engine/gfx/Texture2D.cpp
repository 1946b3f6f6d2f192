/*
 * Reads and writes the RGBA8 pixels of a TextureImage, going through Pixels() so that deferred
 * pixels exist before they are touched. Single-pixel and block writes leave the version alone, so
 * a caller finishes them with Apply() or ApplyRows(); the raw loads move the version themselves.
 * The version says that something changed, and changedRows says which rows.
 */
#include "engine/gfx/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

std::shared_ptr<TextureImage> MakeImage(int width, int height) {
    auto image = std::make_shared<TextureImage>();
    // At least 1 by 1, because std::clamp in GetPixel() needs an upper bound that is not below 0.
    image->width = std::max(1, width);
    image->height = std::max(1, height);
    image->pixels.assign(static_cast<size_t>(image->width) * image->height * 4, 0);
    return image;
}

// The same pixels and version, with no backend copy yet.
std::shared_ptr<TextureImage> CopyImage(const TextureImage& other) {
    auto image = std::make_shared<TextureImage>();
    image->width = other.width;
    image->height = other.height;
    // Must come before the pixels are copied: the new image is given no source, so it could not
    // make them later.
    other.EnsurePixels();
    image->pixels = other.pixels;
    image->version = other.version;
    return image;
}

}  // namespace

Texture2D::Texture2D(int width, int height, std::string name)
    : TextureSource(MakeImage(width, height)), name_(std::move(name)) {}

Texture2D::Texture2D(const Texture2D& other)
    : TextureSource(CopyImage(*other.image_)), wrapMode(other.wrapMode), name_(other.name_) {
    filterMode = other.filterMode;
}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    // Without this, assigning a texture to itself would swap its image for a copy that has no
    // backend binding.
    if (this == &other) return *this;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    name_ = other.name_;
    // Fresh pixels: a kept frame that drew the old ones keeps drawing those.
    image_ = CopyImage(*other.image_);
    return *this;
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    return std::make_shared<Texture2D>(width, height, std::move(name));
}

std::shared_ptr<Texture2D> Texture2D::CreateDeferred(int width, int height, std::unique_ptr<PixelSource> source,
                                                     std::string name) {
    // Made at 1 by 1 so that no full-size buffer is allocated here; the real size is handed over
    // with the source.
    auto tex = Create(1, 1, std::move(name));
    tex->image_->SetSource(std::max(1, width), std::max(1, height), std::move(source));
    return tex;
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width() - 1);
    y = std::clamp(y, 0, height() - 1);
    // Four bytes a pixel, row after row: in a texture 4 wide, (1, 2) starts at byte (2 * 4 + 1) *
    // 4 = 36.
    const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width() + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    // Writes outside are dropped, where GetPixel() clamps, so a block hanging over an edge does
    // not smear onto the border.
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    Color32 b(c);
    uint8_t* p = &Pixels()[(static_cast<size_t>(y) * width() + x) * 4];
    p[0] = b.r;
    p[1] = b.g;
    p[2] = b.b;
    p[3] = b.a;
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width(), height()); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    // A negative size counts as 0 here; cast straight to size_t it would ask for an enormous
    // reserve.
    out.reserve(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width(), height(), colors); }

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    size_t k = 0;
    // k moves on for pixels outside the texture too, so the other colours keep their places in the
    // block. When the colours run out, the remaining pixels stay as they were.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w && k < colors.size(); ++i, ++k) SetPixel(x + i, y + j, colors[k]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    const std::vector<uint8_t>& pixels = Pixels();
    std::vector<Color32> out(static_cast<size_t>(width()) * height());
    // Relies on Color32 being four bytes in r, g, b, a order, the layout SetPixel() writes.
    std::memcpy(out.data(), pixels.data(), pixels.size());
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    std::vector<uint8_t>& pixels = Pixels();
    std::memcpy(pixels.data(), colors.data(), std::min(pixels.size(), colors.size() * 4));
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
    std::vector<uint8_t>& pixels = Pixels();
    std::memcpy(pixels.data(), bytes.data(), std::min(pixels.size(), bytes.size()));
    Apply();
}

void Texture2D::LoadRawTextureRows(int firstRow, std::span<const uint8_t> bytes) {
    TextureImage& image = *image_;
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    // Division drops a trailing part of a row: at width 4 a row is 16 bytes, so 40 bytes count as
    // 2 rows.
    const RowSpan rows = RowSpan{firstRow, firstRow + static_cast<int>(bytes.size() / rowBytes)}.Within(image.height);
    if (rows.empty()) return;
    Pixels();
    // Rows cut off below row 0 are skipped in the source as well: with firstRow -2 and rows.first
    // 0, reading starts 2 rows into `bytes`.
    std::memcpy(image.pixels.data() + rows.first * rowBytes,
                bytes.data() + static_cast<size_t>(rows.first - firstRow) * rowBytes,
                static_cast<size_t>(rows.end - rows.first) * rowBytes);
    ++image.version;
    image.changedRows.Add(rows);
}

void Texture2D::ApplyRows(int firstRow, int count) {
    const RowSpan rows = RowSpan{firstRow, firstRow + count}.Within(height());
    if (rows.empty()) return;
    ++image_->version;
    image_->changedRows.Add(rows);
}

void Texture2D::Apply() {
    ++image_->version;
    // Assigned rather than added, since the full height covers whatever rows were noted before.
    image_->changedRows = {0, image_->height};
}

}  // namespace engine
