#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class Texture2D;
}

// A texture as the bytes of a PNG file and back, the file's rows top first as image files
// have them (a texture's row 0 is its bottom).
class TexturePng {
public:
    // Empty when the picture could not be encoded.
    static std::vector<unsigned char> Encode(const engine::Texture2D& picture);
    // Null, with `reason`, when the bytes are not a sound PNG.
    static std::shared_ptr<engine::Texture2D> Decode(std::span<const uint8_t> bytes, std::string& reason);
};
