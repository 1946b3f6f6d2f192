#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/TextureSource.h"

namespace engine {

enum class WrapMode { Clamp, Repeat };

// An RGBA8 image in memory, row 0 at the bottom. A picture loaded from a file may have
// its size before its pixels, which are made the first time they are read or drawn. Pixel writes change the memory only;
// Apply() (or a raw upload) marks the texture for re-upload to the backend. The pixels
// live in a TextureImage that every frame drawing the texture shares, so a frame drawn
// later still has them when the texture is gone.
class Texture2D : public TextureSource {
public:
    Texture2D(int width, int height, std::string name = {});
    // A copy has the same pixels but no backend copy of its own yet.
    Texture2D(const Texture2D& other);
    Texture2D& operator=(const Texture2D& other);
    ~Texture2D();
    static std::shared_ptr<Texture2D> Create(int width, int height, std::string name = {});
    // A texture of this size whose pixels `source` makes when they are first needed.
    static std::shared_ptr<Texture2D> CreateDeferred(int width, int height, std::unique_ptr<PixelSource> source,
                                                     std::string name = {});

    int width() const { return image_->width; }
    int height() const { return image_->height; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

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
    std::span<const uint8_t> GetRawTextureData() const { return Pixels(); }
    std::span<uint8_t> rawData() { return Pixels(); }
    // Copies `bytes` in (as many as fit) and marks the texture changed.
    void LoadRawTextureData(std::span<const uint8_t> bytes);
    // Copies whole rows of raw bytes over the rows from `firstRow` up (those that fit)
    // and marks only those rows changed, so that the backend copies only them.
    void LoadRawTextureRows(int firstRow, std::span<const uint8_t> bytes);
    void Apply();
    // Marks only `count` rows from `firstRow` up changed, after writes through rawData(),
    // so that the backend copies only them.
    void ApplyRows(int firstRow, int count);

    // Bumped by Apply and raw uploads; the backend re-uploads when it changes.
    uint64_t version() const { return image_->version; }
    // False while the pixels are still to be made.
    bool hasPixels() const { return image_->hasPixels(); }

    // The backend's uploaded copy, kept with the pixels.
    TextureBinding* binding() const { return image_->binding.get(); }

private:
    // The pixels, made first if the image still waits for them.
    std::vector<uint8_t>& Pixels() const {
        image_->EnsurePixels();
        return image_->pixels;
    }

    std::string name_;
};

}  // namespace engine
