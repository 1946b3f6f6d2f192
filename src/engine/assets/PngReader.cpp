/*
 * Judges and decodes PNG bytes held in memory. Check walks the chunks and verifies structure and
 * checksums without inflating anything, so a caller can accept a file early and decode it later
 * with Read, which hands the bytes to stb_image. HeaderSize reads from fixed offsets and so relies
 * on an earlier Check. Check and Read hold the size to the same limits, Read before any pixels are
 * allocated.
 */
#include "engine/assets/PngReader.h"

#include <algorithm>
#include <array>
#include <memory>

#include <stb_image.h>

#include "engine/assets/Crc32.h"

namespace engine {
namespace {

constexpr size_t kSignature = 8;

// PNG stores numbers big-endian: 00 00 01 00 is 256. The casts come before the shifts because a
// byte of 0x80 or more shifted by 24 would not fit an int.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// The file without its empty image-data chunks, or empty when it has none. They carry
// nothing, and stb_image copies them from a null buffer (undefined behaviour that the
// sanitizer build stops on), so a legal file must not reach it with one.
std::vector<uint8_t> WithoutEmptyDataChunks(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> kept;
    // `copied` marks the end of what has been dealt with: bytes from there up to a dropped chunk
    // are still to be copied. It starts at 0, not after the signature, so that the first copy
    // takes the signature along.
    size_t at = kSignature, copied = 0;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = U32(&bytes[at]);
        if (length > bytes.size() - at - 12) break;  // cut short: the decoder says so
        const size_t next = at + 12 + length;
        if (length == 0 && std::equal(&bytes[at + 4], &bytes[at + 8], "IDAT")) {
            kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied),
                        bytes.begin() + static_cast<std::ptrdiff_t>(at));
            copied = next;
        }
        at = next;
    }
    if (copied > 0) kept.insert(kept.end(), bytes.begin() + static_cast<std::ptrdiff_t>(copied), bytes.end());
    return kept;
}

bool Is(const uint8_t* type, const char* name) { return std::equal(type, type + 4, name); }

// The bit depths the format allows for each colour type.
bool LegalDepth(int colourType, int depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Worded as the decoder words what it refuses.
std::string NotAPng(const char* why) { return std::string("not a PNG (") + why + ")"; }

std::string SizeReason(long long w, long long h) {
    return std::to_string(w) + " x " + std::to_string(h) + " pixels, larger than a picture may be";
}

}  // namespace

std::string PngReader::Check(std::span<const uint8_t> bytes) {
    static const Crc32 crc;
    static constexpr uint8_t kPngSignature[kSignature] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < kSignature || !std::equal(kPngSignature, kPngSignature + kSignature, bytes.data()))
        return "not a PNG (no signature)";
    size_t at = kSignature;
    bool header = false, palette = false, ended = false;
    int colourType = 0;
    uint8_t streamStart[2];
    size_t streamBytes = 0;
    while (!ended) {
        // A chunk takes at least 12 bytes: length, type and checksum. `at` never passes the end,
        // so the subtraction can't wrap, and a file that stops before its IEND chunk is refused
        // here.
        if (bytes.size() - at < 12) return NotAPng("cut short");
        const uint32_t length = U32(&bytes[at]);
        if (length > bytes.size() - at - 12) return NotAPng("cut short");
        const uint8_t* type = &bytes[at + 4];
        const uint8_t* data = type + 4;
        if (!header) {
            // The size first: a header claiming an absurd one says so whatever its checksum.
            if (!Is(type, "IHDR") || length != 13) return NotAPng("no header first");
            const long long w = U32(data), h = U32(data + 4);
            // The sides are tested before the product. 8192 x 2048 is exactly kMaxPixels and
            // passes; 8192 x 2049 doesn't.
            if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > kMaxPixels) return SizeReason(w, h);
        }
        if (crc(type, length + 4) != U32(data + length)) return NotAPng("a chunk's checksum is wrong");
        if (!header) {
            colourType = data[9];
            if (!LegalDepth(colourType, data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return NotAPng("a header the decoder does not take");
            header = true;
        } else if (Is(type, "PLTE")) {
            palette = true;
        } else if (Is(type, "IDAT")) {
            // The stream runs on across IDAT chunks, so its first two bytes may come from
            // different ones; an empty chunk adds nothing.
            for (uint32_t i = 0; i < length && streamBytes < 2; ++i) streamStart[streamBytes++] = data[i];
        } else if (Is(type, "IEND")) {
            ended = true;
        }
        at += 12 + length;
    }
    if (colourType == 3 && !palette) return NotAPng("no palette");
    if (streamBytes < 2) return NotAPng("no image data");
    // A zlib stream: deflate, a window the format allows, no preset dictionary, and the
    // header's own check.
    const unsigned cmf = streamStart[0], flg = streamStart[1];
    // For 78 9C the low nibble is 8, the high one 7, bit 0x20 is clear and 0x789C is 30876, or 31
    // times 996, so it passes.
    if ((cmf & 0x0F) != 8 || (cmf >> 4) > 7 || (flg & 0x20) || (cmf << 8 | flg) % 31 != 0)
        return NotAPng("image data that is no zlib stream");
    return {};
}

void PngReader::HeaderSize(std::span<const uint8_t> bytes, int& width, int& height) {
    // The width lies 16 bytes in: 8 of signature, 4 of chunk length, 4 of type. The casts to int
    // are exact because Check caps each side at 8192.
    width = static_cast<int>(U32(&bytes[kSignature + 8]));
    height = static_cast<int>(U32(&bytes[kSignature + 12]));
}

bool PngReader::Read(std::span<const uint8_t> bytes, Image& image, std::string& reason) {
    if (bytes.size() > static_cast<size_t>(INT32_MAX)) {
        reason = "too large";
        return false;
    }
    const std::vector<uint8_t> cleaned = WithoutEmptyDataChunks(bytes);
    // `bytes` now views the memory of `cleaned`, which must therefore live until the decoding
    // below is done.
    if (!cleaned.empty()) bytes = cleaned;
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        reason = std::string("not a PNG (") + stbi_failure_reason() + ")";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || static_cast<long long>(w) * h > kMaxPixels) {
        reason = SizeReason(w, h);
        return false;
    }
    // Asking for 4 channels gives RGBA whatever the file holds, and the unique_ptr frees the
    // decoder's buffer on every way out.
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4), stbi_image_free);
    if (!pixels) {
        reason = std::string("can't be decoded (") + stbi_failure_reason() + ")";
        return false;
    }
    image.width = w;
    image.height = h;
    image.rgba.assign(pixels.get(), pixels.get() + static_cast<size_t>(w) * h * 4);
    return true;
}

}  // namespace engine
