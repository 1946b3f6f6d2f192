#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Checks a TrueType font file before stb_truetype reads it. That reader trusts every
// offset and count in the file, so a damaged font would make it read far outside the
// bytes or recurse for ever. This walks everything it goes on to use, with bounds checked:
// the table directory, the header and metric tables, every glyph's outline (compound
// glyphs included: no loops, no deep nesting) and the character map's lookup of every
// code point of the Basic Multilingual Plane.
class TrueTypeCheck {
public:
    static constexpr int kMaxCompoundDepth = 8;

    // What is wrong with the font; empty when stb_truetype may read it.
    static std::string Check(std::span<const uint8_t> bytes);
};

}  // namespace engine
