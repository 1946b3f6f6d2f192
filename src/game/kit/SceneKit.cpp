/*
 * Each function creates a scene object, puts its components on it and returns a reference that the
 * builder can go on adjusting. Rect and Stretch make the bare rects, one of fixed size and one
 * tied to its parent's edges. The pictures, texts and notes are stacked on those: Button goes
 * through Image, while Instruction and Note use both Image and Label. Inside this namespace Image,
 * Button and EventSystem name functions, so the component types of the same names must be written
 * with engine::.
 */
#include "game/kit/SceneKit.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "game/kit/InstructionLine.h"
#include "game/kit/ShortNote.h"

using namespace engine;

namespace kit {

SceneObject& MainCamera(Color background) {
    SceneObject& obj = SceneObject::Create("Main Camera");
    obj.transform().localPosition = {0, 0, -10};
    Camera& camera = obj.AddComponent<Camera>();
    camera.bIsMain = true;
    camera.backgroundColor = background;
    return obj;
}

Canvas& MainCanvas(std::string name) { return Canvas::Create(std::move(name)); }

SceneObject& BlockAll(Canvas& canvas) {
    RectTransform& rt = Stretch(canvas.transform(), "BlockAll");
    engine::Image& layer = rt.gameObject().AddComponent<engine::Image>();
    layer.color = Color::clear();
    // The clear image spans the canvas from the start, and this flag alone lets clicks through
    // until something turns it on.
    rt.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    return rt.gameObject();
}

SceneObject& EventSystem() {
    SceneObject& obj = SceneObject::Create("EventSystem");
    obj.AddComponent<engine::EventSystem>();
    return obj;
}

RectTransform& Rect(Transform& parent, std::string name, Vector2 position, Vector2 size) {
    SceneObject& obj = SceneObject::CreateWith<RectTransform>(std::move(name), &parent);
    // The cast is dereferenced unchecked because the object was created with a RectTransform as
    // its transform.
    RectTransform& rt = *obj.transformAs<RectTransform>();
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

RectTransform& Stretch(Transform& parent, std::string name) {
    SceneObject& obj = SceneObject::CreateWith<RectTransform>(std::move(name), &parent);
    RectTransform& rt = *obj.transformAs<RectTransform>();
    // With the anchors on the parent's opposite corners, the size delta is added to the parent's
    // size, so zero means an exact fit: in a 720 × 1280 parent the rect is 720 × 1280 and follows
    // any change.
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({0, 0});
    rt.SetAnchoredPosition({0, 0});
    return rt;
}

engine::Image& Image(Transform& parent, std::string name, std::string_view spriteName, Vector2 position,
                     Vector2 size) {
    std::shared_ptr<Sprite> sprite = AssetDatabase::LoadSprite(spriteName);
    // Only a size that is zero both ways is replaced; {0, 50} is kept as given. Without a sprite
    // the size stays zero, so the object exists but has no area.
    if (size == Vector2{} && sprite) size = {sprite->rect().width, sprite->rect().height};
    RectTransform& rt = Rect(parent, std::move(name), position, size);
    engine::Image& image = rt.gameObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    return image;
}

engine::Image& FullScreenImage(Transform& parent, std::string name, std::string_view spriteName) {
    RectTransform& rt = Stretch(parent, std::move(name));
    engine::Image& image = rt.gameObject().AddComponent<engine::Image>();
    image.sprite = AssetDatabase::LoadSprite(spriteName);
    rt.gameObject().AddComponent<ScreenCover>();
    return image;
}

Text& Label(Transform& parent, std::string name, std::string text, Vector2 position, Vector2 size, int fontSize,
            Color color, TextAnchor alignment, bool bold) {
    RectTransform& rt = Rect(parent, std::move(name), position, size);
    Text& label = rt.gameObject().AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    label.alignment = alignment;
    label.bold = bold;
    // Texts take no clicks, so a label lying on a button leaves the press to the button's face.
    label.raycastTarget = false;
    return label;
}

engine::Button& Button(Transform& parent, std::string name, std::string_view spriteName, Vector2 position,
                       SceneObject& target, std::string method, MessageArg arg, Vector2 size) {
    engine::Image& face = Image(parent, std::move(name), spriteName, position, size);
    // The button shares its object with the face image, so a caller can get the image back from
    // the returned button's object.
    engine::Button& button = face.gameObject().AddComponent<engine::Button>();
    button.onClick.AddBinding(target, std::move(method), std::move(arg));
    return button;
}

InstructionLine& Instruction(engine::Transform& canvas, engine::Vector2 position) {
    engine::RectTransform& root = Rect(canvas, "Instruction", position, {660, 80});
    InstructionLine& line = root.gameObject().AddComponent<InstructionLine>();
    engine::Image& panel = Image(root, "Panel", "location/note", {0, 0}, {660, 80});
    panel.raycastTarget = false;
    line.label = Label(panel.transform(), "Text", "", {0, 3}, {630, 64}, 27, palette::Cream,
                       engine::TextAnchor::MiddleCenter, true);
    line.label->raycastTarget = false;
    line.panel = panel.gameObject();
    // Only the panel is hidden; the root stays active, and with it the InstructionLine that holds
    // the panel.
    panel.gameObject().SetActive(false);
    return line;
}

ShortNote& Note(engine::Transform& parent, engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& root = Rect(parent, "Note", position, size);
    ShortNote& note = root.gameObject().AddComponent<ShortNote>();
    // The group sits on the root, so its alpha fades the pill and the text together.
    note.group = root.gameObject().AddComponent<engine::CanvasGroup>();
    Image(root, "Pill", "location/note", {0, 0}, size).raycastTarget = false;
    // The text keeps 20 units clear at each side: a note 560 wide gives it 520. Its height is 60
    // whatever size.y is.
    note.line = Label(root, "Text", "", {0, 4}, {size.x - 40, 60}, 30, palette::Cream, engine::TextAnchor::MiddleCenter, true);
    note.line->raycastTarget = false;
    root.gameObject().SetActive(false);
    return note;
}

}  // namespace kit
