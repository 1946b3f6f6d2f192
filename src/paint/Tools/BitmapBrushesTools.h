#pragma once
#include "engine/core/Math.h"
#include "engine/core/RowSpan.h"
#include "paint/Tools/PaintView.h"

namespace Tintoro::Tools {

// Stamps of the bitmap brush into a surface.
class BitmapBrushesTools {
public:
    // One stamp of the view's brush centred on surface pixel (px, py), under its blending
    // rules, lock area and black protection; returns the surface rows it may have
    // changed. Never allocates.
    static engine::RowSpan DrawCustomBrush2(int px, int py, const PaintView& view);
    // Stamps along the line from `start` to `end` (surface pixels): every point of the
    // line is visited and every (brushSize / 2 + 1)-th one is stamped, so the start point,
    // already stamped by the caller, is not stamped again. Returns the rows the stamps
    // may have changed.
    static engine::RowSpan DrawLineWithBrush(engine::Vector2 start, engine::Vector2 end, const PaintView& view);
};

}  // namespace Tintoro::Tools
