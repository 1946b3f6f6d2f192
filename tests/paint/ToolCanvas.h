#pragma once
// A surface, its masks and a brush held by the test and lent to the paint tools as a
// view, the way the painting engine lends its own: no world, no engine object.

#include "PaintArt.h"
#include "paint/Tools/PaintView.h"

namespace paint_test {

struct ToolCanvas {
    int width = 0, height = 0;
    Bytes pixels, lock, mask;
    Image brush;
    Tintoro::Tools::PaintView::Rules rules;

    ToolCanvas() = default;
    explicit ToolCanvas(const Art& surface) { Surface(surface); }

    void Surface(const Art& art) {
        Image img = FromArt(art);
        width = img.width, height = img.height;
        pixels = std::move(img.bytes);
    }
    void Mask(const Art& art) { mask = FromArt(art).bytes; }
    void Brush(const Art& art) { brush = FromArt(art, BrushAlphas()); }

    // A copying brush of the paint colour: written pixels show as 'R'. A stamp needs a
    // lock buffer, so an empty one is made.
    void MarkerBrush(const Art& art) {
        Brush(art);
        rules.additive = false;
        lock.assign(pixels.size(), 0);
    }
    // The ink brush as the salon selects it, without lock masks.
    void InkBrush(const Art& art, engine::Color32 colour = {255, 0, 0, 255}, bool canDrawOnBlack = false) {
        Brush(art);
        rules.paintColor = colour;
        rules.canDrawOnBlack = canDrawOnBlack;
        lock.assign(pixels.size(), 0);
    }

    Tintoro::Tools::PaintView View() {
        Tintoro::Tools::PaintView view;
        view.pixels = pixels;
        view.width = width;
        view.height = height;
        view.lockMask = &lock;
        view.paintMask = mask;
        view.brush = {brush.bytes, brush.width, brush.height};
        view.rules = rules;
        return view;
    }

    Art SurfaceArt() const { return ToArt(pixels, width, height); }
    Art LockArt() const { return LockToArt(lock, width, height); }
    engine::Color32 Pixel(int x, int y) const { return PixelAt(pixels, width, x, y); }
};

}  // namespace paint_test
