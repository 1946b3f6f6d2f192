#include "engine/gfx/Texture2D.h"

#include <algorithm>
#include <cstring>

namespace engine {

Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(1, width)), height_(std::max(1, height)), name_(std::move(name)),
      data_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Texture2D::Texture2D(const Texture2D& other)
    : std::enable_shared_from_this<Texture2D>(), filterMode(other.filterMode), wrapMode(other.wrapMode), width_(other.width_), height_(other.height_),
      name_(other.name_), data_(other.data_), version_(other.version_) {}

Texture2D& Texture2D::operator=(const Texture2D& other) {
    if (this == &other) return *this;
    filterMode = other.filterMode;
    wrapMode = other.wrapMode;
    width_ = other.width_;
    height_ = other.height_;
    name_ = other.name_;
    data_ = other.data_;
    ++version_;  // the backend copy holds the old pixels
    return *this;
}

Texture2D::~Texture2D() = default;

std::shared_ptr<Texture2D> Texture2D::Create(int width, int height, std::string name) {
    return std::make_shared<Texture2D>(width, height, std::move(name));
}

Color Texture2D::GetPixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color32(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    Color32 b(c);
    uint8_t* p = &data_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = b.r;
    p[1] = b.g;
    p[2] = b.b;
    p[3] = b.a;
}

std::vector<Color> Texture2D::GetPixels() const { return GetPixels(0, 0, width_, height_); }

std::vector<Color> Texture2D::GetPixels(int x, int y, int w, int h) const {
    std::vector<Color> out;
    out.reserve(static_cast<size_t>(std::max(0, w)) * std::max(0, h));
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) out.push_back(GetPixel(x + i, y + j));
    return out;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, width_, height_, colors); }

void Texture2D::SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors) {
    size_t k = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w && k < colors.size(); ++i, ++k) SetPixel(x + i, y + j, colors[k]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out(static_cast<size_t>(width_) * height_);
    std::memcpy(out.data(), data_.data(), data_.size());
    return out;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    std::memcpy(data_.data(), colors.data(), std::min(data_.size(), colors.size() * 4));
}

void Texture2D::LoadRawTextureData(std::span<const uint8_t> bytes) {
    std::memcpy(data_.data(), bytes.data(), std::min(data_.size(), bytes.size()));
    ++version_;
}

void Texture2D::LoadRawTextureRows(std::span<const uint8_t> bytes, int firstRow, int rowCount) {
    const int from = std::max(0, firstRow);
    const int to = std::min(height_, firstRow + rowCount);
    if (to <= from) return;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const size_t begin = static_cast<size_t>(from) * rowBytes;
    const size_t end = std::min(static_cast<size_t>(to) * rowBytes, std::min(bytes.size(), data_.size()));
    if (end > begin) std::memcpy(data_.data() + begin, bytes.data() + begin, end - begin);
    ++version_;
}

void Texture2D::Apply() { ++version_; }

}  // namespace engine
