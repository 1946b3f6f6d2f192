#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Transform.h"

namespace engine {
class Graphic;
class RectTransform;
class Texture2D;
}  // namespace engine

// Draws an interface element and the images below it into a texture of its own, one
// pixel per canvas unit, as the screen shows them: the picture a player keeps when they
// save a finished tattoo. Images and texture images on active objects count, in drawing
// order, tinted by their colour and faded by the groups between them and the root;
// everything outside the root's rect is cut off.
//
// What the screen shows is taken down at once; the drawing may then go a band of rows at
// a time, over several frames, and gives the same picture whatever the screen does
// meanwhile.
class PictureCapture {
public:
    explicit PictureCapture(const engine::RectTransform& root);

    // Draws up to `rows` more rows, from the bottom; true once the picture is whole.
    bool DrawRows(int rows);
    bool done() const { return nextRow_ >= height_; }
    // The picture, whole once done().
    const std::shared_ptr<engine::Texture2D>& picture() const { return picture_; }

    // The whole picture at once.
    static std::shared_ptr<engine::Texture2D> Capture(const engine::RectTransform& root);

private:
    // One image as the screen showed it: its texture, the part shown, its rect, the map
    // from picture units into the rect's own space, its tint, and the block of pixels it
    // may cover.
    struct Layer {
        std::shared_ptr<const engine::Texture2D> texture;
        engine::Rect uv, local;
        engine::Affine toGraphic;
        engine::Color tint;
        int firstX, lastX, firstY, lastY;
    };

    void TakeDown(const engine::Transform& t, const engine::RectTransform& root);
    void AddLayer(const engine::Graphic& graphic, const engine::RectTransform& root);

    engine::Rect area_;
    engine::Affine toWorld_;
    int width_ = 1, height_ = 1, nextRow_ = 0;
    std::vector<Layer> layers_;
    std::vector<engine::Color> band_;  // the rows being drawn, blended in floats
    std::shared_ptr<engine::Texture2D> picture_;
};
