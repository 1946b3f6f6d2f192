#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Decodes the bytes of a PNG file to RGBA, top row first, after checking the size its
// header claims: a damaged header must not size a buffer of gigabytes.
class PngReader {
public:
    // Larger than any picture the game draws.
    static constexpr int kMaxSide = 8192;
    static constexpr long long kMaxPixels = 4096LL * 4096;

    struct Image {
        std::vector<uint8_t> rgba;
        int width = 0;
        int height = 0;
    };

    // The picture; on failure false, with `reason` saying what is wrong with the file.
    static bool Read(std::span<const uint8_t> bytes, Image& image, std::string& reason);
};

}  // namespace engine
