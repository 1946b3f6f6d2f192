/*
 * Turns a texture of four bytes a pixel into a PNG file, a few rows at a time. EncodeRows filters
 * rows into filtered_, Compress codes those bytes into stream_ as literals and repeats, and the
 * call that reaches the last row closes the stream; TakeFile then wraps it in chunks. The hash
 * chains, check sums and pending bits carry over between calls, so a repeat can reach back into
 * rows of an earlier call.
 */
#include "game/kit/PngWriter.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cstring>
#include <span>

#include "engine/assets/Crc32.h"
#include "engine/gfx/Texture2D.h"

namespace {

constexpr int kMinMatch = 3, kMaxMatch = 258;
constexpr int kMaxDistance = 32768;
// Candidates tried per position: longer chains find few more repeats in pictures.
constexpr int kChainTries = 8;
// The longest repeat whose every position goes into the hash chains.
constexpr int kInsertAll = 32;

// The lowest length of each length symbol, counted from 257; the extra bits below pick the length
// within its group. Length 20 falls under base 19, symbol 269, with the value 1 in two extra bits.
constexpr std::array<uint16_t, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                               31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<uint8_t, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<uint16_t, 30> kDistanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                 33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<uint8_t, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6,
                                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// The fixed code of each literal and length symbol, its bits already in stream order.
struct FixedCode {
    uint16_t bits;
    uint8_t length;
};
// Huffman codes enter the stream highest bit first, while PutBits sends the lowest first, so codes
// are turned round beforehand: 0x30 in 8 bits becomes 0x0C.
constexpr uint16_t Reversed(uint32_t code, int length) {
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1) << (length - 1 - i);
    return static_cast<uint16_t>(reversed);
}
constexpr std::array<FixedCode, 288> kFixedCodes = [] {
    std::array<FixedCode, 288> codes{};
    for (int symbol = 0; symbol < 288; ++symbol) {
        const auto [code, length] = symbol < 144   ? std::pair{0x30 + symbol, 8}
                                    : symbol < 256 ? std::pair{0x190 + symbol - 144, 9}
                                    : symbol < 280 ? std::pair{symbol - 256, 7}
                                                   : std::pair{0xC0 + symbol - 280, 8};
        codes[symbol] = {Reversed(code, length), static_cast<uint8_t>(length)};
    }
    return codes;
}();

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
    PutBigEndian(out, static_cast<uint32_t>(size));
    // Taken after the size is written, because the check sum covers the type and the data but not
    // the size.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    static const engine::Crc32 crc;
    PutBigEndian(out, crc(out.data() + start, size + 4));
}

// Reads three bytes, so callers first check that many remain. Different triples can share a hash,
// which is why Compress compares the bytes themselves.
uint32_t Hash(const uint8_t* p) { return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & ((1u << 15) - 1); }

}  // namespace

PngWriter::PngWriter(const engine::Texture2D& picture)
    : picture_(picture), width_(picture.width()), height_(picture.height()), head_(kHashSize, -1), prev_(kWindow, -1) {
    // One filter byte a row plus four bytes a pixel: 100 by 50 pixels need 50 × 401 = 20050 bytes.
    filtered_.reserve(static_cast<size_t>(height_) * (1 + static_cast<size_t>(width_) * 4));
    stream_ = {0x78, 0x01};  // deflate with a 32 KB window, its check bits
    PutBits(1, 1);           // the one and last block,
    PutBits(1, 2);           // of fixed codes
}

// Call until it returns true; further calls then change nothing. A count of zero or less adds no
// rows.
bool PngWriter::EncodeRows(int rows) {
    if (bDone_) return true;
    const size_t rowBytes = static_cast<size_t>(width_) * 4;
    const std::span<const uint8_t> pixels = picture_.GetRawTextureData();
    const int last = std::min(height_, nextRow_ + std::max(0, rows));
    for (; nextRow_ < last; ++nextRow_) {
        // The file's row y is the texture's row height - 1 - y; "up" takes the row above.
        const uint8_t* row = pixels.data() + static_cast<size_t>(height_ - 1 - nextRow_) * rowBytes;
        const size_t start = filtered_.size();
        filtered_.resize(start + 1 + rowBytes);
        uint8_t* out = filtered_.data() + start;
        // Filter type 2, "up": each byte is stored as its difference from the row above. The first
        // row has none, which counts as zeros, so its bytes go in unchanged.
        out[0] = 2;
        if (nextRow_ == 0) {
            std::memcpy(out + 1, row, rowBytes);
        } else {
            const uint8_t* above = row + rowBytes;
            // The difference wraps within a byte, 3 - 5 giving 254, and a decoder's addition wraps
            // back to 3.
            for (size_t i = 0; i < rowBytes; ++i) out[1 + i] = static_cast<uint8_t>(row[i] - above[i]);
        }
    }
    if (nextRow_ < height_) {
        // The bytes a repeat may still reach into wait for the next rows.
        if (filtered_.size() > static_cast<size_t>(kMaxMatch)) Compress(filtered_.size() - kMaxMatch);
        return false;
    }
    Compress(filtered_.size());
    PutSymbol(256);  // end of block
    // The check sum must start on a whole byte: with 3 bits pending, 5 zero bits fill the byte up.
    if (bitCount_ > 0) PutBits(0, 8 - bitCount_);
    PutBigEndian(stream_, (adlerB_ << 16) | adlerA_);
    bDone_ = true;
    return true;
}

// Codes from compressed_ up to at least `end`. A repeat that starts just before `end` may run past
// it, though not past the filtered bytes, so the next call resumes from where this one really
// stopped.
void PngWriter::Compress(size_t end) {
    const uint8_t* data = filtered_.data();
    const size_t size = filtered_.size();
    size_t at = compressed_;
    while (at < end) {
        int bestLength = 0, bestDistance = 0;
        if (at + kMinMatch <= size) {
            const int most = static_cast<int>(std::min<size_t>(kMaxMatch, size - at));
            int32_t candidate = head_[Hash(data + at)];
            for (int tries = 0; candidate >= 0 && tries < kChainTries; ++tries) {
                const int distance = static_cast<int>(at - static_cast<size_t>(candidate));
                if (distance > kMaxDistance) break;
                const uint8_t* a = data + candidate;
                const uint8_t* b = data + at;
                int length = 0;
                while (length < most && a[length] == b[length]) ++length;
                // Candidates come newest first, so on equal lengths the nearer one stays, and its
                // distance never needs more extra bits.
                if (length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                    if (length == most) break;
                }
                // prev_ is a ring indexed by the low bits of the position, so an old slot may
                // since have been overwritten by a newer position. Links must therefore go
                // strictly backwards.
                const int32_t next = prev_[static_cast<size_t>(candidate) & (kWindow - 1)];
                if (next >= candidate) break;  // the chain ran into newer positions
                candidate = next;
            }
        }
        if (bestLength >= kMinMatch) {
            PutMatch(bestLength, bestDistance);
            // Inside a long repeat (flat colour, mostly) every position hashes alike: its
            // start and end are enough to find it again.
            if (bestLength <= kInsertAll) {
                for (int k = 0; k < bestLength; ++k) Insert(at + k);
            } else {
                Insert(at);
                // A repeat of 258 enters its first position and offsets 242 to 257.
                for (int k = bestLength - kInsertAll / 2; k < bestLength; ++k) Insert(at + k);
            }
            at += bestLength;
        } else {
            PutSymbol(data[at]);
            Insert(at);
            ++at;
        }
    }
    // The check sum of what was compressed now, in runs short enough for 32-bit sums.
    for (size_t i = compressed_; i < at;) {
        const size_t run = std::min<size_t>(at - i, 5552);
        for (size_t k = 0; k < run; ++k) {
            adlerA_ += data[i + k];
            adlerB_ += adlerA_;
        }
        adlerA_ %= 65521;
        adlerB_ %= 65521;
        i += run;
    }
    compressed_ = at;
}

// The last two bytes have no full triple after them, so they are left out of the chains.
void PngWriter::Insert(size_t at) {
    if (at + kMinMatch > filtered_.size()) return;
    const uint32_t hash = Hash(filtered_.data() + at);
    // The old head has to be saved as the link before it is replaced, or the earlier positions of
    // this hash would be lost.
    prev_[at & (kWindow - 1)] = head_[hash];
    head_[hash] = static_cast<int32_t>(at);
}

// Fewer than 8 bits stay pending between calls, so even the longest field used here, 13 bits,
// makes at most 20.
void PngWriter::PutBits(uint32_t bits, int count) {
    bitBuffer_ |= bits << bitCount_;
    bitCount_ += count;
    while (bitCount_ >= 8) {
        stream_.push_back(static_cast<uint8_t>(bitBuffer_));
        bitBuffer_ >>= 8;
        bitCount_ -= 8;
    }
}

void PngWriter::PutSymbol(int symbol) { PutBits(kFixedCodes[symbol].bits, kFixedCodes[symbol].length); }

// Length 20 at distance 100 gives symbol 269 with extra value 1, then distance code 13 (base 97)
// with extra value 3 in five bits.
void PngWriter::PutMatch(int length, int distance) {
    int l = 0;
    while (l + 1 < static_cast<int>(kLengthBase.size()) && kLengthBase[l + 1] <= length) ++l;
    PutSymbol(257 + l);
    if (kLengthExtra[l]) PutBits(length - kLengthBase[l], kLengthExtra[l]);
    int d = 0;
    while (d + 1 < static_cast<int>(kDistanceBase.size()) && kDistanceBase[d + 1] <= distance) ++d;
    // Distance codes have a fixed five bits and are reversed like the others; extra bits are plain
    // numbers and go in as they are.
    PutBits(Reversed(d, 5), 5);
    if (kDistanceExtra[d]) PutBits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

// Gives an empty result until EncodeRows has returned true. The compressed stream is dropped
// afterwards, so take the file once.
std::vector<uint8_t> PngWriter::TakeFile() {
    if (!bDone_) return {};
    std::vector<uint8_t> file{137, 80, 78, 71, 13, 10, 26, 10};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(width_));
    PutBigEndian(header, static_cast<uint32_t>(height_));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, no interlace
    file.reserve(stream_.size() + 64);
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", stream_.data(), stream_.size());
    PutChunk(file, "IEND", nullptr, 0);
    stream_.clear();
    return file;
}
