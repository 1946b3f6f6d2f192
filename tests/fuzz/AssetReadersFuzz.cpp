// Feeds arbitrary bytes to the three asset readers, and a font that passes its check to
// the font reader as the game uses it (metrics, then a baked sheet of the Latin glyphs).
// Any crash, out-of-bounds read or undefined behaviour is a hole in the checks.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/assets/PngReader.h"
#include "engine/assets/TrueTypeCheck.h"
#include "engine/assets/WavReader.h"

namespace {

void BakeLatin(std::vector<unsigned char>& ttf) {
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), 0)) return;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    stbtt_ScaleForMappingEmToPixels(&info, 1.f);
    std::vector<stbtt_packedchar> chars(224);
    stbtt_pack_range range = {};
    range.font_size = STBTT_POINT_SIZE(12.f);
    range.first_unicode_codepoint_in_range = 32;
    range.num_chars = static_cast<int>(chars.size());
    range.chardata_for_range = chars.data();
    std::vector<unsigned char> sheet(256 * 256);
    stbtt_pack_context pack;
    if (stbtt_PackBegin(&pack, sheet.data(), 256, 256, 0, 1, nullptr)) {
        stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1);
        stbtt_PackEnd(&pack);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    std::string reason;
    engine::WavReader::Sound sound;
    engine::WavReader::Read(bytes, sound, reason);
    engine::PngReader::Image image;
    // A file the start-up check passes reports its header's size without decoding.
    if (engine::PngReader::Check(bytes).empty()) {
        int w = 0, h = 0;
        engine::PngReader::HeaderSize(bytes, w, h);
        if (w < 1 || h < 1) __builtin_trap();
    }
    engine::PngReader::Read(bytes, image, reason);
    if (engine::TrueTypeCheck::Check(bytes).empty()) {
        std::vector<unsigned char> ttf(data, data + size);
        BakeLatin(ttf);
    }
    return 0;
}
