#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/gfx/Color.h"
#include "engine/gfx/TextureBinding.h"

namespace engine {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// An RGBA8 image in memory, row 0 at the bottom. Pixel writes change the memory only;
// Apply() (or a raw upload) marks the texture for re-upload to the backend. Shared
// ownership can be taken back from a texture (a frame drawn later keeps its textures).
class Texture2D : public std::enable_shared_from_this<Texture2D> {
public:
    Texture2D(int width, int height, std::string name = {});
    // A copy has the same pixels but no backend copy of its own yet.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    ~Texture2D();
    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    Color GetPixel(int x, int y) const;  // clamped to the edges
    void SetPixel(int x, int y, Color c);
    // Whole image, row by row from the bottom.
    std::vector<Color> GetPixels() const;
    // A block of w × h pixels with its lower-left corner at (x, y).
    std::vector<Color> GetPixels(int x, int y, int w, int h) const;
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int w, int h, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);

    // Raw RGBA bytes, width × height × 4, row 0 at the bottom.
    std::span<const uint8_t> GetRawTextureData() const { return data_; }
    std::span<uint8_t> rawData() { return data_; }
    // Copies `bytes` in (as many as fit) and marks the texture changed.
    void LoadRawTextureData(std::span<const uint8_t> bytes);
    // Copies rows firstRow .. firstRow + rowCount - 1 (held inside the image) of `bytes`, a
    // whole image of this texture's size, and marks the texture changed: a painted stroke
    // touches a few rows of a large surface.
    void LoadRawTextureRows(std::span<const uint8_t> bytes, int firstRow, int rowCount);
    void Apply();

    // Bumped by Apply and raw uploads; the backend re-uploads when it changes.
    uint64_t version() const { return version_; }

    // The backend's uploaded copy, kept with the texture; drawing may set it on a const
    // texture since it does not change the pixels.
    TextureBinding* binding() const { return binding_.get(); }
    void SetBinding(std::unique_ptr<TextureBinding> binding) const { binding_ = std::move(binding); }

private:
    int width_, height_;
    std::string name_;
    std::vector<uint8_t> data_;
    uint64_t version_ = 1;
    mutable std::unique_ptr<TextureBinding> binding_;
};

}  // namespace engine
