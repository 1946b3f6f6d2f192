#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

// A TrueType font (stb_truetype) with its glyphs in textures, one atlas per size bucket,
// shared by every text that uses the font. An atlas has every glyph's place and metrics
// from the start, but a glyph's pixels are drawn into it only when a text first shows it:
// a screen's texts cost the few glyphs they use, not the whole character set. Sizes are
// in em: multiply by the font size to get canvas units.
class Font {
public:
    struct Glyph {
        Vector2 min, max;      // the glyph's box relative to the pen on the baseline, y up (em)
        Vector2 uvMin, uvMax;  // in the atlas texture, v up
        float advance = 0;     // em
    };
    struct Atlas {
        std::shared_ptr<Texture2D> texture;
        float pixelSize = 0;  // pixels per em of the bake
        bool bWide = false;   // beyond the printable ASCII: Latin-1 and the punctuation
        std::vector<Glyph> glyphs;

    private:
        friend class Font;
        // A glyph's place in the sheet (rows from the top), and whether it is drawn there.
        struct Cell {
            int glyph = 0;  // the font's glyph index
            int x = 0, y = 0, width = 0, height = 0;
            bool bInked = false;
        };
        std::vector<Cell> cells;
    };

    ~Font();

    // nullptr, and "Asset missing" or "Asset damaged" logged, when the file is not there or
    // is not a sound TrueType font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // DejaVu Sans (or Bold) from the build's assets, else from the system fonts; cached.
    static std::shared_ptr<Font> Default(bool bold = false);

    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    float lineHeight() const { return ascent_ - descent_ + lineGap_; }

    // The atlas of the bucket closest above `pixelsPerEm` (at most the largest bucket):
    // the printable ASCII, or the wide one for texts beyond it, so that the usual texts
    // share a sheet less than half the size.
    Atlas& AtlasFor(float pixelsPerEm, bool bBeyondAscii = false);
    static bool BeyondAscii(std::span<const uint32_t> codepoints);
    // The glyph of a code point; a missing one draws as '?'.
    static const Glyph& GlyphOf(const Atlas& atlas, uint32_t codepoint);
    // The same, with its pixels drawn into the atlas if they are not there yet.
    const Glyph& InkedGlyph(Atlas& atlas, uint32_t codepoint);

private:
    struct Face;
    Font() = default;
    Atlas& Bake(float pixelSize, bool bWide);

    std::unique_ptr<Face> face_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<std::unique_ptr<Atlas>> atlases_;
    std::vector<unsigned char> coverage_;  // one glyph's coverage while it is drawn
};

}  // namespace engine
