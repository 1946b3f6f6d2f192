/*
 * Encodes rows of RGB bytes as a PNG file. Open writes the signature and the header chunk, each
 * WriteRow filters one row and passes it to the compressor, and Close drains the compressor and
 * adds the end chunk. Compressed bytes leave through out_, and each filling of it becomes one
 * image-data chunk. A failure in WriteRow sets bFailed_, which stays set, so a caller may leave
 * the verdict to Close.
 */
#include "engine/app/PngStream.h"

#include <array>
#include <cstdlib>

namespace engine {
namespace {

constexpr size_t kChunkBytes = 64 * 1024;  // of compressed data per image-data chunk

void PutBigEndian(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. Ties go to a, then b,
// and a PNG decoder relies on that order. With a = 10, b = 20, c = 15 the estimate is 15, so c is
// returned.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// Row filter `type` of `row` over `above` into `out` (its type byte first).
void Filter(int type, const uint8_t* row, const uint8_t* above, size_t size, uint8_t* out) {
    constexpr size_t kPixel = 3;
    out[0] = static_cast<uint8_t>(type);
    for (size_t i = 0; i < size; ++i) {
        const int a = i >= kPixel ? row[i - kPixel] : 0, b = above[i], c = i >= kPixel ? above[i - kPixel] : 0;
        const int predicted = type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : type == 4 ? Paeth(a, b, c) : 0;
        // The difference wraps modulo 256, and the decoder's addition wraps back: 5 predicted as
        // 10 is stored as 251, which Cost reads as -5 and counts as 5.
        out[i + 1] = static_cast<uint8_t>(row[i] - predicted);
    }
}

// How well a filtered row will compress: the smaller the sum of its bytes read as signed
// differences, the better (the usual rule for choosing a row's filter).
uint64_t Cost(const std::vector<uint8_t>& filtered) {
    uint64_t sum = 0;
    for (size_t i = 1; i < filtered.size(); ++i) sum += static_cast<uint64_t>(std::abs(static_cast<int8_t>(filtered[i])));
    return sum;
}

}  // namespace

PngStream::~PngStream() {
    if (bZipOpen_) deflateEnd(&zip_);
}

bool PngStream::Open(const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    file_.reset(std::fopen(path.c_str(), "wb"));
    if (!file_) return false;
    width_ = width, height_ = height, rows_ = 0;
    // The first row is filtered against a row of zeros, as PNG prescribes.
    previous_.assign(static_cast<size_t>(width) * 3, 0);
    filtered_.resize(previous_.size() + 1);
    trial_.resize(previous_.size() + 1);
    out_.resize(kChunkBytes);
    if (deflateInit(&zip_, 6) != Z_OK) return false;
    bZipOpen_ = true;
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::array<uint8_t, 13> header{};
    PutBigEndian(&header[0], static_cast<uint32_t>(width));
    PutBigEndian(&header[4], static_cast<uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB; compression, filter method and interlace stay 0
    bFailed_ = std::fwrite(kSignature, 1, sizeof kSignature, file_.get()) != sizeof kSignature ||
               !Chunk("IHDR", header.data(), header.size());
    return !bFailed_;
}

bool PngStream::WriteRow(std::span<const uint8_t> rgb) {
    if (bFailed_ || !bZipOpen_ || rows_ >= height_ || rgb.size() != previous_.size()) {
        bFailed_ = true;
        return false;
    }
    uint64_t best = UINT64_MAX;
    for (int type = 0; type <= 4; ++type) {
        Filter(type, rgb.data(), previous_.data(), rgb.size(), trial_.data());
        // The swap keeps the best row so far in filtered_ and leaves the loser's buffer for the
        // next trial. Both have the same size, so nothing is copied. On equal cost the lower type
        // stays.
        if (const uint64_t cost = Cost(trial_); cost < best) best = cost, filtered_.swap(trial_);
    }
    std::copy(rgb.begin(), rgb.end(), previous_.begin());
    ++rows_;
    if (!Deflate(filtered_.data(), filtered_.size(), Z_NO_FLUSH)) bFailed_ = true;
    return !bFailed_;
}

bool PngStream::Close() {
    if (!file_) return false;
    const bool bWhole = !bFailed_ && bZipOpen_ && rows_ == height_ && Deflate(nullptr, 0, Z_FINISH) &&
                        Chunk("IEND", nullptr, 0);
    // The file is closed even after a failure. It is released from the pointer first so that
    // fclose's result can be checked: buffered bytes may fail to reach the disk only here.
    const bool bClosed = std::fclose(file_.release()) == 0;
    return bWhole && bClosed;
}

bool PngStream::Deflate(const uint8_t* data, size_t size, int flush) {
    zip_.next_in = const_cast<Bytef*>(data);
    zip_.avail_in = static_cast<uInt>(size);
    for (;;) {
        zip_.next_out = out_.data();
        zip_.avail_out = static_cast<uInt>(out_.size());
        const int result = deflate(&zip_, flush);
        if (result == Z_STREAM_ERROR) return false;
        const size_t made = out_.size() - zip_.avail_out;
        if (made > 0 && !Chunk("IDAT", out_.data(), made)) return false;
        // Without a finish, room left in out_ means the compressor has taken all the input. A full
        // buffer may hide more output, so the loop goes round again. A finish lasts until zlib
        // reports the end of the stream.
        if (flush == Z_FINISH ? result == Z_STREAM_END : zip_.avail_out != 0) return true;
    }
}

bool PngStream::Chunk(const char* type, const uint8_t* data, size_t size) {
    uint8_t head[8];
    PutBigEndian(head, static_cast<uint32_t>(size));
    std::copy(type, type + 4, head + 4);
    uLong crc = crc32(0, head + 4, 4);
    // The checksum covers the type and the data but not the length. The empty end chunk skips this
    // call, because crc32 given a null buffer returns its start value and would lose the type's
    // checksum.
    if (size > 0) crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t tail[4];
    PutBigEndian(tail, static_cast<uint32_t>(crc));
    std::FILE* f = file_.get();
    return std::fwrite(head, 1, 8, f) == 8 && (size == 0 || std::fwrite(data, 1, size, f) == size) &&
           std::fwrite(tail, 1, 4, f) == 4;
}

}  // namespace engine
