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

    // The file's structure without decoding its pixels: the signature, every chunk inside
    // the file with its checksum right (a changed or missing byte fails), a header the
    // decoder takes at a size a picture may be, image data in a zlib stream, and the end
    // chunk last. Empty when the file is sound, else what is wrong with it.
    static std::string Check(std::span<const uint8_t> bytes);
    // The size the header claims, for a file that passed Check.
    static void HeaderSize(std::span<const uint8_t> bytes, int& width, int& height);
};

}  // namespace engine
