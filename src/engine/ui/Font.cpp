#include "engine/ui/Font.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/assets/AssetFile.h"
#include "engine/assets/TrueTypeCheck.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture2D.h"

namespace engine {
namespace {

// A plain atlas holds the printable ASCII; a wide one Latin-1 and the general punctuation
// (dashes, curly quotes, ellipsis) too.
constexpr int kLatinFirst = 32, kAsciiCount = 95, kLatinCount = 224;
constexpr int kPunctFirst = 0x2010, kPunctCount = 24;
// Must stay in ascending order, as AtlasFor takes the first one that is large enough.
constexpr float kBuckets[] = {10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 128};

int GlyphIndex(uint32_t cp, bool bWide) {
    const uint32_t latinEnd = kLatinFirst + (bWide ? kLatinCount : kAsciiCount);
    if (cp >= kLatinFirst && cp < latinEnd) return static_cast<int>(cp) - kLatinFirst;
    if (bWide && cp >= kPunctFirst && cp < kPunctFirst + kPunctCount) return kLatinCount + static_cast<int>(cp) - kPunctFirst;
    return -1;
}

// The glyph that stands in for one the atlas does not have.
int GlyphIndexOr(uint32_t cp, bool bWide) {
    const int i = GlyphIndex(cp, bWide);
    return i >= 0 ? i : GlyphIndex('?', bWide);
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
    // stb_truetype trusts every offset in the file: it only sees a font that has been
    // checked, by the start-up check or here.
    auto bytes = AssetDatabase::TakeCheckedFont(path);
    if (!bytes) {
        bytes = AssetFile::Read(path);
        if (!bytes) return nullptr;
        if (std::string reason = TrueTypeCheck::Check(*bytes); !reason.empty()) {
            AssetFile::ReportDamaged(path, reason);
            return nullptr;
        }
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

Font::Atlas& Font::AtlasFor(float pixelsPerEm, bool bBeyondAscii) {
    float size = kBuckets[std::size(kBuckets) - 1];
    for (float b : kBuckets) {
        if (b >= pixelsPerEm) {
            size = b;
            break;
        }
    }
    for (auto& a : atlases_)
        if (a->pixelSize == size && a->bWide == bBeyondAscii) return *a;
    return Bake(size, bBeyondAscii);
}

bool Font::BeyondAscii(std::span<const uint32_t> codepoints) {
    return std::any_of(codepoints.begin(), codepoints.end(),
                       [](uint32_t cp) { return cp >= static_cast<uint32_t>(kLatinFirst + kAsciiCount); });
}

const Font::Glyph& Font::GlyphOf(const Atlas& atlas, uint32_t codepoint) {
    return atlas.glyphs[GlyphIndexOr(codepoint, atlas.bWide)];
}

const Font::Glyph& Font::InkedGlyph(Atlas& atlas, uint32_t codepoint) {
    const int i = GlyphIndexOr(codepoint, atlas.bWide);
    Atlas::Cell& cell = atlas.cells[i];
    if (!cell.bInked) {
        cell.bInked = true;
        if (cell.width > 0 && cell.height > 0) {
            coverage_.assign(static_cast<size_t>(cell.width) * cell.height, 0);
            const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, atlas.pixelSize);
            stbtt_MakeGlyphBitmapSubpixel(&face_->info, coverage_.data(), cell.width, cell.height, cell.width, scale,
                                          scale, 0, 0, cell.glyph);
            // White ink whose alpha is the coverage; the sheet's top row is the texture's last.
            Texture2D& texture = *atlas.texture;
            const int w = texture.width(), h = texture.height();
            auto pixels = texture.rawData();
            for (int y = 0; y < cell.height; ++y) {
                uint8_t* row = &pixels[(static_cast<size_t>(h - 1 - (cell.y + y)) * w + cell.x) * 4];
                for (int x = 0; x < cell.width; ++x) row[x * 4 + 3] = coverage_[static_cast<size_t>(y) * cell.width + x];
            }
            texture.ApplyRows(h - cell.y - cell.height, cell.height);
        }
    }
    return atlas.glyphs[i];
}

Font::Atlas& Font::Bake(float pixelSize, bool bWide) {
    const int count = bWide ? kLatinCount + kPunctCount : kAsciiCount;
    constexpr int kPadding = 1;  // empty texels between glyphs, so that filtering never mixes two
    stbtt_pack_range ranges[2] = {};
    ranges[0].font_size = STBTT_POINT_SIZE(pixelSize);  // em size, not ascent-to-descent
    ranges[0].first_unicode_codepoint_in_range = kLatinFirst;
    ranges[0].num_chars = bWide ? kLatinCount : kAsciiCount;
    ranges[1] = ranges[0];
    ranges[1].first_unicode_codepoint_in_range = kPunctFirst;
    ranges[1].num_chars = kPunctCount;
    const int rangeCount = bWide ? 2 : 1;

    // Grow the sheet until every glyph's box fits; only the places are worked out here.
    int w = 256, h = 256;
    std::vector<stbrp_rect> rects(count);
    for (;;) {
        stbtt_pack_context pack;
        bool packed = false;
        if (stbtt_PackBegin(&pack, nullptr, w, h, 0, kPadding, nullptr)) {
            stbtt_PackFontRangesGatherRects(&pack, &face_->info, ranges, rangeCount, rects.data());
            stbtt_PackFontRangesPackRects(&pack, rects.data(), count);
            packed = std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed; });
        }
        stbtt_PackEnd(&pack);
        if (packed || w >= 4096) break;
        (w == h ? w : h) *= 2;
    }

    auto atlas = std::make_unique<Atlas>();
    atlas->pixelSize = pixelSize;
    atlas->bWide = bWide;
    atlas->texture = Texture2D::Create(w, h, "font:" + face_->name + ":" + std::to_string(static_cast<int>(pixelSize)) +
                                                 (bWide ? ":wide" : ""));
    // White ink, not yet laid on: every glyph's alpha comes when it is first shown.
    // (Filled by doubling what is there: a few block copies instead of a loop per byte.)
    auto pixels = atlas->texture->rawData();
    const uint8_t clearWhite[4] = {255, 255, 255, 0};
    std::memcpy(pixels.data(), clearWhite, 4);
    for (size_t done = 4; done < pixels.size(); done *= 2)
        std::memcpy(pixels.data() + done, pixels.data(), std::min(done, pixels.size() - done));
    atlas->texture->Apply();

    // The glyph's box and metrics as the font's packer gives them; a glyph the font does
    // not have shares the first missing one's.
    const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, pixelSize);
    atlas->glyphs.resize(count);
    atlas->cells.resize(count);
    int missing = -1;
    for (int i = 0; i < count; ++i) {
        const int codepoint = i < kLatinCount ? kLatinFirst + i : kPunctFirst + i - kLatinCount;
        const int glyph = stbtt_FindGlyphIndex(&face_->info, codepoint);
        const stbrp_rect& r = rects[i];
        Atlas::Cell& cell = atlas->cells[i];
        Glyph& g = atlas->glyphs[i];
        if (!r.was_packed || r.w == 0 || r.h == 0) {
            if (r.was_packed && missing >= 0) {
                cell = atlas->cells[missing];
                g = atlas->glyphs[missing];
            }
            continue;
        }
        if (glyph == 0) missing = i;
        cell = {glyph, r.x + kPadding, r.y + kPadding, r.w - kPadding, r.h - kPadding, false};
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&face_->info, glyph, &advance, &lsb);
        stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        const float xoff = static_cast<float>(x0), yoff = static_cast<float>(y0);
        const float xoff2 = static_cast<float>(x0 + cell.width), yoff2 = static_cast<float>(y0 + cell.height);
        g.min = {xoff / pixelSize, -yoff2 / pixelSize};
        g.max = {xoff2 / pixelSize, -yoff / pixelSize};
        g.uvMin = {cell.x / static_cast<float>(w), 1.f - (cell.y + cell.height) / static_cast<float>(h)};
        g.uvMax = {(cell.x + cell.width) / static_cast<float>(w), 1.f - cell.y / static_cast<float>(h)};
        g.advance = scale * advance / pixelSize;
    }
    atlases_.push_back(std::move(atlas));
    return *atlases_.back();
}

}  // namespace engine
