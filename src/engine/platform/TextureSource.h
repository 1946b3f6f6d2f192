#pragma once
#include <memory>

#include "engine/platform/TextureImage.h"

namespace engine {

enum class FilterMode { Point, Bilinear };

// What the draw list takes from a texture: its shared pixels and how to sample them.
// Texture2D is one. The list keeps the pixels, not the texture, for as long as a backend
// keeps the frame.
class TextureSource {
public:
    FilterMode filterMode = FilterMode::Bilinear;

    const TextureImage& image() const { return *image_; }
    std::shared_ptr<const TextureImage> sharedImage() const { return image_; }

protected:
    explicit TextureSource(std::shared_ptr<TextureImage> image) : image_(std::move(image)) {}
    ~TextureSource() = default;

    std::shared_ptr<TextureImage> image_;
};

}  // namespace engine
