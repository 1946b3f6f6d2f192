/*
 * Loads a TrueType font and bakes its glyphs into texture atlases on demand. Load checks the file
 * and reads the metrics; AtlasFor rounds a wanted size up to a bucket and calls Bake the first
 * time that bucket is needed; GlyphOf then looks up a character in the atlas. Metrics and glyph
 * boxes are stored as fractions of the em, so they mean the same whichever bucket they came from.
 */
#include "engine/ui/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/assets/TrueTypeCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture2D.h"

namespace engine {
namespace {

// Latin-1 and the general punctuation (dashes, curly quotes, ellipsis).
constexpr int kLatinFirst = 32, kLatinCount = 224;
constexpr int kPunctFirst = 0x2010, kPunctCount = 24;
// Must stay in ascending order, as AtlasFor takes the first one that is large enough.
constexpr float kBuckets[] = {10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128};

// Maps both ranges onto one array, Latin first: 'A' (65) gives 33, and the em dash (0x2014) gives
// 224 + 4 = 228. Anything else gives -1.
int GlyphIndex(uint32_t cp) {
    if (cp >= kLatinFirst && cp < kLatinFirst + kLatinCount) return static_cast<int>(cp) - kLatinFirst;
    if (cp >= kPunctFirst && cp < kPunctFirst + kPunctCount) return kLatinCount + static_cast<int>(cp) - kPunctFirst;
    return -1;
}

}  // namespace

// The stbtt_fontinfo points into the font's bytes, so ttf must live as long as info and must not
// change after stbtt_InitFont.
struct Font::Face {
    std::vector<unsigned char> ttf;
    stbtt_fontinfo info{};
    std::string name;
};

// Defined here because destroying the owned Face needs its complete type.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
    auto bytes = AssetFile::Read(path);
    if (!bytes) return nullptr;
    // stb_truetype trusts every offset in the file: it only sees a font that has been checked.
    if (std::string reason = TrueTypeCheck::Check(*bytes); !reason.empty()) {
        AssetFile::ReportDamaged(path, reason);
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->ttf = std::move(*bytes);
    face->name = std::filesystem::path(path).stem().string();
    if (!stbtt_InitFont(&face->info, face->ttf.data(), 0)) {
        AssetFile::ReportDamaged(path, "not a font the reader knows");
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    // Scales font units to an em of 1: at 2048 units per em, an ascent of 1536 becomes 0.75. The
    // descent is normally negative.
    const float perEm = stbtt_ScaleForMappingEmToPixels(&face->info, 1.f);
    font->ascent_ = ascent * perEm;
    font->descent_ = descent * perEm;
    font->lineGap_ = gap * perEm;
    font->face_ = std::move(face);
    return font;
}

std::shared_ptr<Font> Font::Default(bool bold) {
    // Kept for the whole run: every scene's texts share the baked atlases.
    static std::shared_ptr<Font> cache[2];
    static bool tried[2] = {false, false};  // a missing font is reported once
    std::shared_ptr<Font>& font = cache[bold];
    if (tried[bold]) return font;
    // Set before loading, so a failed load is remembered as null and not tried again.
    tried[bold] = true;
    const char* name = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    std::string path = AssetDatabase::FontPath(name);
    if (!std::filesystem::exists(path)) path = "/usr/share/fonts/truetype/dejavu/" + std::string(name) + ".ttf";
    font = Load(path);
    return font;
}

// Rounding up means glyphs are shrunk, not enlarged: 18 uses the 20 atlas. Above 128 the largest
// is used and enlarged.
const Font::Atlas& Font::AtlasFor(float pixelsPerEm) {
    float size = kBuckets[std::size(kBuckets) - 1];
    for (float b : kBuckets) {
        if (b >= pixelsPerEm) {
            size = b;
            break;
        }
    }
    // Comparing floats exactly works because each atlas keeps the bucket value it was baked with.
    for (auto& a : atlases_)
        if (a->pixelSize == size) return *a;
    return Bake(size);
}

const Font::Glyph& Font::GlyphOf(const Atlas& atlas, uint32_t codepoint) {
    int i = GlyphIndex(codepoint);
    return atlas.glyphs[i >= 0 ? i : GlyphIndex('?')];
}

const Font::Atlas& Font::Bake(float pixelSize) {
    // One slot for each index GlyphIndex can return, in the same order; the two ranges below write
    // into this array.
    std::vector<stbtt_packedchar> chars(kLatinCount + kPunctCount);
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = STBTT_POINT_SIZE(pixelSize);  // em size, not ascent-to-descent
    ranges[0].first_unicode_codepoint_in_range = kLatinFirst;
    ranges[0].num_chars = kLatinCount;
    ranges[0].chardata_for_range = chars.data();
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = kPunctFirst;
    ranges[1].num_chars = kPunctCount;
    ranges[1].chardata_for_range = chars.data() + kLatinCount;

    // Grow the sheet until every glyph fits.
    int w = 256, h = 256;
    std::vector<unsigned char> coverage;
    for (;;) {
        // Cleared for each try, as a failed one may leave glyphs behind. The padding of 1 pixel
        // keeps neighbours from bleeding into each other when sampled.
        coverage.assign(static_cast<size_t>(w) * h, 0);
        stbtt_pack_context pack;
        bool packed = stbtt_PackBegin(&pack, coverage.data(), w, h, 0, 1, nullptr) &&
                      stbtt_PackFontRanges(&pack, face_->ttf.data(), 0, ranges, 2);
        stbtt_PackEnd(&pack);
        // Width doubles first: 256 by 256, 512 by 256, 512 by 512. A width of 4096 is the last one
        // tried.
        if (packed || w >= 4096) break;
        (w == h ? w : h) *= 2;
    }

    auto atlas = std::make_unique<Atlas>();
    atlas->pixelSize = pixelSize;
    atlas->texture = Texture2D::Create(w, h, "font:" + face_->name + ":" + std::to_string(static_cast<int>(pixelSize)));
    // White ink whose alpha is the coverage; the sheet's top row is the texture's last.
    auto pixels = atlas->texture->rawData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(h - 1 - y) * w + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage[static_cast<size_t>(y) * w + x];
        }
    }
    atlas->texture->Apply();

    atlas->glyphs.resize(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        const stbtt_packedchar& c = chars[i];
        Glyph& g = atlas->glyphs[i];
        // The packer's y runs down from the baseline and the glyph's runs up, so the signs flip
        // and the bottom edge becomes the minimum: at 20 pixels, offsets -15 and 5 give 0.75 and
        // -0.25.
        g.min = {c.xoff / pixelSize, -c.yoff2 / pixelSize};
        g.max = {c.xoff2 / pixelSize, -c.yoff / pixelSize};
        // v is flipped to match the flipped rows: in a sheet 256 high, a bottom edge at 64 gives v
        // = 0.75.
        g.uvMin = {c.x0 / static_cast<float>(w), 1.f - c.y1 / static_cast<float>(h)};
        g.uvMax = {c.x1 / static_cast<float>(w), 1.f - c.y0 / static_cast<float>(h)};
        g.advance = c.xadvance / pixelSize;
    }
    // Atlases are held by pointer, so references returned earlier stay valid when the vector
    // grows.
    atlases_.push_back(std::move(atlas));
    return *atlases_.back();
}

}  // namespace engine
