#pragma once
#include <memory>

namespace engine {
class RectTransform;
class Texture2D;
}  // namespace engine

// Draws an interface element and the images below it into a texture of its own, one
// pixel per canvas unit, as the screen shows them: the picture a player keeps when they
// save a finished tattoo. Images and texture images on active objects count, in drawing
// order, tinted by their colour and faded by the groups between them and the root;
// everything outside the root's rect is cut off.
class PictureCapture {
public:
    static std::shared_ptr<engine::Texture2D> Capture(const engine::RectTransform& root);
};
