#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture2D;

// A TrueType font (stb_truetype) with its glyphs baked into textures, one atlas per
// size bucket, shared by every text that uses the font. Sizes are in em: multiply by
// the font size to get canvas units.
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
        std::vector<Glyph> glyphs;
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

    // The atlas baked closest above `pixelsPerEm` (at most the largest bucket).
    const Atlas& AtlasFor(float pixelsPerEm);
    // The glyph of a code point; a missing one draws as '?'.
    static const Glyph& GlyphOf(const Atlas& atlas, uint32_t codepoint);

private:
    struct Face;
    Font() = default;
    const Atlas& Bake(float pixelSize);

    std::unique_ptr<Face> face_;
    float ascent_ = 0, descent_ = 0, lineGap_ = 0;
    std::vector<std::unique_ptr<Atlas>> atlases_;
};

}  // namespace engine
