#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A text label drawn in its rect: UTF-8, wrapped at word boundaries to the rect's
// width, aligned in the rect. Lines that do not fit below the rect still draw. The
// glyph quads are laid out once and reused until the text, its size, style or rect
// change, so a steady label draws without allocating.
class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int fontSize = 14;  // canvas units per em
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = true;
    bool bold = false;
    float lineSpacing = 1;
    std::shared_ptr<Font> font;  // nullptr: DejaVu Sans, Bold when `bold`

    void Draw(DrawContext& ctx) override;
    bool DrawInputsChanged() const override;

    // Width of the widest line and height of all lines, in canvas units, as laid out now.
    Vector2 LaidOutSize();
    int lineCount() { return (Relayout(), static_cast<int>(lines_.size())); }

private:
    struct Quad {
        Rect local;
        Rect uv;
    };
    struct Line {
        int begin = 0, end = 0;  // code point indices
        float width = 0;
    };
    struct Key {
        std::string text;
        int fontSize = -1;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wordWrap = true, bold = false;
        float lineSpacing = 1;
        const Font* font = nullptr;
        Rect rect;
        float pixelsPerEm = 0;
    };

    Font* ResolveFont();
    bool Relayout();  // true when a layout exists
    void BreakLines(const Font::Atlas& atlas, float width);

    Key key_;
    Key drawnKey_;  // the layout the last Draw drew (a layout asked for by LaidOutSize may be newer)
    std::shared_ptr<Font> usedFont_;  // the default font in use when `font` is not set
    bool usedBold_ = false;
    Font::Atlas* atlas_ = nullptr;
    std::vector<uint32_t> codepoints_;
    std::vector<Line> lines_;
    std::vector<Quad> quads_;
    Vector2 laidOutSize_;
};

}  // namespace engine
