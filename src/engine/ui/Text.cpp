/*
 * Turns a UTF-8 string into textured quads inside the element's rect. Draw calls Relayout, which
 * decodes the string, fetches a glyph atlas for the on-screen pixel size, breaks the lines and
 * places the glyphs, keeping the results in members for later frames. key_ holds the inputs of the
 * last layout and lets an unchanged text skip that work; drawnKey_ holds those last drawn, for
 * DrawInputsChanged.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Texture2D.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Decodes UTF-8; a malformed or cut-off sequence reads as '?'.
void DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes; -1 marks a byte that
        // cannot start a sequence.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        bool ok = extra >= 0 && i + extra < s.size();
        // The mask strips the length bits, leaving 5, 4 or 3 payload bits for two, three or four
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = E9.
        uint32_t cp = ok ? lead & (0x7F >> (extra == 0 ? 0 : extra + 1)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(ok ? cp : '?');
        // After a bad sequence the scan moves on one byte, so a valid character right behind it is
        // still read.
        i += ok ? extra + 1 : 1;
    }
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

}  // namespace

Font* Text::ResolveFont() {
    if (font) return font.get();
    // The default font is kept until bold flips; an assigned font takes precedence and ignores
    // bold.
    if (!usedFont_ || usedBold_ != bold) {
        usedFont_ = Font::Default(bold);
        usedBold_ = bold;
    }
    return usedFont_.get();
}

// Fills lines_ with index ranges into codepoints_ and their widths in canvas units, so the
// codepoints must be decoded first.
void Text::BreakLines(const Font::Atlas& atlas, float width) {
    lines_.clear();
    const float size = static_cast<float>(fontSize);
    const int n = static_cast<int>(codepoints_.size());
    auto advance = [&](int i) { return Font::GlyphOf(atlas, codepoints_[i]).advance * size; };
    auto finish = [&](int begin, int end) {
        int last = end;
        while (last > begin && IsSpace(codepoints_[last - 1])) --last;  // trailing spaces take no room
        float w = 0;
        for (int i = begin; i < last; ++i) w += advance(i);
        lines_.push_back({begin, last, w});
    };

    int begin = 0, lastSpace = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t cp = codepoints_[i];
        if (cp == '\n') {
            finish(begin, i);
            begin = i + 1;
            lastSpace = -1;
            x = 0;
            continue;
        }
        const float a = advance(i);
        // A space may overhang the edge without causing a break, and i > begin leaves at least one
        // character on a line however narrow the rect is.
        if (wordWrap && !IsSpace(cp) && x + a > width && i > begin) {
            // Break after the last space of the line, or inside a word too long for it.
            int next = lastSpace >= begin ? lastSpace + 1 : i;
            finish(begin, lastSpace >= begin ? lastSpace : i);
            begin = next;
            lastSpace = -1;
            x = 0;
            // Measures the part of the word carried to the new line. With unit advances and a
            // width of 10, "hello world" breaks at the d: the line restarts at w with x = 4.
            for (int k = begin; k < i; ++k) x += advance(k);
        }
        if (IsSpace(cp)) lastSpace = i;
        x += a;
    }
    // The last line has no newline to close it; an empty text therefore still yields one empty
    // line.
    finish(begin, n);
}

bool Text::Relayout() {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Font* f = ResolveFont();
    if (!f) return false;
    const Rect r = rt->rect();
    // Glyphs are rasterised for real pixels while layout stays in canvas units: at twice the
    // reference height, font size 20 asks for 40 pixels per em.
    const float pixelsPerEm = fontSize * Screen::frameHeight() / Canvas::kReferenceHeight;
    if (atlas_ && key_.text == text && key_.fontSize == fontSize && key_.alignment == alignment &&
        key_.wordWrap == wordWrap && key_.bold == bold && key_.lineSpacing == lineSpacing && key_.font == f &&
        key_.rect == r && key_.pixelsPerEm == pixelsPerEm)
        return true;

    key_.text = text;
    key_.fontSize = fontSize;
    key_.alignment = alignment;
    key_.wordWrap = wordWrap;
    key_.bold = bold;
    key_.lineSpacing = lineSpacing;
    key_.font = f;
    key_.rect = r;
    key_.pixelsPerEm = pixelsPerEm;

    DecodeUtf8(text, codepoints_);
    // Needs the decoded text, since the atlas choice depends on the characters beyond ASCII.
    atlas_ = &f->AtlasFor(pixelsPerEm, Font::BeyondAscii(codepoints_));
    BreakLines(*atlas_, r.width);

    const float size = static_cast<float>(fontSize);
    const float lineHeight = f->lineHeight() * size * lineSpacing;
    const float ascent = f->ascent() * size;
    const int count = static_cast<int>(lines_.size());
    // Line spacing counts between lines but not after the last: three lines take two steps plus
    // one ascent-to-descent height.
    const float blockHeight = (count - 1) * lineHeight + (f->ascent() - f->descent()) * size;
    // The alignment values run row by row through a 3 by 3 grid: 5 gives column 2 and row 1, the
    // right edge at middle height.
    const int column = static_cast<int>(alignment) % 3;
    const int row = static_cast<int>(alignment) / 3;
    float top = row == 0 ? r.yMax() : row == 1 ? r.center().y + blockHeight * 0.5f : r.y + blockHeight;

    quads_.clear();
    float widest = 0;
    for (int l = 0; l < count; ++l) {
        const Line& line = lines_[l];
        widest = std::max(widest, line.width);
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width;
        const float baseline = top - ascent - l * lineHeight;
        for (int i = line.begin; i < line.end; ++i) {
            const Font::Glyph& g = f->InkedGlyph(*atlas_, codepoints_[i]);
            // Glyphs without an area, such as a space, add no quad but still advance x below.
            if (g.max.x > g.min.x && g.max.y > g.min.y) {
                Rect box = Rect::MinMax({x + g.min.x * size, baseline + g.min.y * size},
                                        {x + g.max.x * size, baseline + g.max.y * size});
                quads_.push_back({box, Rect::MinMax(g.uvMin, g.uvMax)});
            }
            x += g.advance * size;
        }
    }
    laidOutSize_ = {widest, count > 0 ? blockHeight : 0.f};
    return true;
}

Vector2 Text::LaidOutSize() {
    // Lays out on demand, so the size is current even before the first draw; without a rect or
    // font the previous size stands.
    Relayout();
    return laidOutSize_;
}

bool Text::DrawInputsChanged() const {
    // The rect and the screen size come with the rect stamp and the camera.
    const Key& k = drawnKey_;
    // Mirrors ResolveFont without fetching a font, as this method is const. A default font not yet
    // resolved for the present bold gives null, which differs from the font a completed layout
    // recorded.
    const Font* resolved = font ? font.get() : (usedFont_ && usedBold_ == bold ? usedFont_.get() : nullptr);
    return ColorsChanged() || k.text != text || k.fontSize != fontSize || k.alignment != alignment ||
           k.wordWrap != wordWrap || k.bold != bold || k.lineSpacing != lineSpacing || k.font != resolved;
}

void Text::Draw(DrawContext& ctx) {
    if (!isActiveAndEnabled()) return;
    const bool laidOut = Relayout();
    // Copied before the returns below, so that an empty or fully transparent text also counts as
    // drawn.
    drawnKey_ = key_;
    if (!laidOut || quads_.empty()) return;
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0) return;
    const Affine toWorld = transform().LocalToWorld();
    const Texture2D* texture = atlas_->texture.get();
    for (const Quad& q : quads_) DrawRect(ctx, toWorld, q.local, q.uv, texture, tint);
}

}  // namespace engine
