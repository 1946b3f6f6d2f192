#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Texture2D;
}

// Encodes a texture as the bytes of a PNG file a band of rows at a time, so that a large
// picture can be written over several frames. The rows go top first, as image files have
// them (a texture's row 0 is its bottom), each "up" filtered, in one deflate stream of
// fixed codes with repeats found through short hash chains: about the size of a general
// encoder's files for the game's pictures, at a fraction of the time.
//
// The texture must outlive the writer and keep its pixels until the file is done.
class PngWriter {
public:
    explicit PngWriter(const engine::Texture2D& picture);

    // Filters and compresses up to `rows` more rows; true once the file is whole.
    bool EncodeRows(int rows);
    bool done() const { return bDone_; }
    // The file, once done (empty before); the writer is spent after.
    std::vector<uint8_t> TakeFile();

private:
    void Compress(size_t end);
    void PutBits(uint32_t bits, int count);
    void PutSymbol(int symbol);  // a literal byte, a length or the end, in its fixed code
    void PutMatch(int length, int distance);
    void Insert(size_t at);

    static constexpr int kWindow = 1 << 15;
    static constexpr int kHashSize = 1 << 15;

    const engine::Texture2D& picture_;
    int width_, height_, nextRow_ = 0;
    std::vector<uint8_t> filtered_;  // each row's filter byte and filtered bytes, top first
    size_t compressed_ = 0;          // bytes of filtered_ compressed so far
    std::vector<int32_t> head_, prev_;
    std::vector<uint8_t> stream_;    // the zlib stream so far
    uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    uint32_t adlerA_ = 1, adlerB_ = 0;
    bool bDone_ = false;
};
