#pragma once
// Building blocks for the game's scene builders: the camera, the interface root with
// its blocking layer, and images, texts and buttons laid out in reference pixels
// (720 × 1280, origin at the centre of the parent).
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Message.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Canvas;
class Image;
class RectTransform;
class SceneObject;
class Transform;
}  // namespace engine
class InstructionLine;
class ShortNote;

namespace kit {

// Colours of the game's style note.
namespace palette {
inline constexpr engine::Color Plum = engine::Color::FromHex(0x3B1F4A);
inline constexpr engine::Color Ink = engine::Color::FromHex(0x2A1636);
inline constexpr engine::Color Coral = engine::Color::FromHex(0xFF6B5B);
inline constexpr engine::Color Teal = engine::Color::FromHex(0x2BB3A8);
inline constexpr engine::Color Cream = engine::Color::FromHex(0xFFF4E6);
inline constexpr engine::Color White = engine::Color::white();
}  // namespace palette

// "Main Camera" at z = -10, orthographic over the 720 × 1280 reference screen.
engine::SceneObject& MainCamera(engine::Color background = palette::Plum);
// The scene's interface root "Canvas".
engine::Canvas& MainCanvas(std::string name = "Canvas");
// The full-screen "BlockAll" layer, not blocking yet; add it after the rest of the canvas
// so that it lies on top.
engine::SceneObject& BlockAll(engine::Canvas& canvas);
// The scene's "EventSystem".
engine::SceneObject& EventSystem();

// An empty rect of `size` centred at `position` in the parent.
engine::RectTransform& Rect(engine::Transform& parent, std::string name, engine::Vector2 position,
                            engine::Vector2 size);
// A rect filling its parent.
engine::RectTransform& Stretch(engine::Transform& parent, std::string name);
// An image of the sprite `spriteName`; a zero size takes the sprite's own size.
engine::Image& Image(engine::Transform& parent, std::string name, std::string_view spriteName,
                     engine::Vector2 position, engine::Vector2 size = {});
// A background: the sprite over the whole screen, past the safe area to every edge, in its
// own shape (a ScreenCover); `parent` covers the canvas.
engine::Image& FullScreenImage(engine::Transform& parent, std::string name, std::string_view spriteName);
engine::Text& Label(engine::Transform& parent, std::string name, std::string text, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, engine::Color color = palette::Ink,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, bool bold = false);
// A button showing `spriteName` whose click sends `method` (with `arg`) to `target`.
engine::Button& Button(engine::Transform& parent, std::string name, std::string_view spriteName,
                       engine::Vector2 position, engine::SceneObject& target, std::string method,
                       engine::MessageArg arg = {}, engine::Vector2 size = {});
// "Instruction": the screen's line that says what to do now, hidden until shown.
InstructionLine& Instruction(engine::Transform& canvas, engine::Vector2 position);
// "Note": a short note to the player on a pill `size` wide and tall, hidden until shown.
ShortNote& Note(engine::Transform& parent, engine::Vector2 position, engine::Vector2 size);

}  // namespace kit
