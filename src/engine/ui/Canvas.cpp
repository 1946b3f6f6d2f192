/*
 * Creates a canvas root and keeps it fitted to the safe area and the main camera. Refresh does the
 * fitting: it works out the size in canvas units from screen pixels, then the world scale and
 * position from the camera, and writes them to the RectTransform. OnEnable and OnDisable add the
 * canvas to the LayoutSystem and take it out.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Canvas& Canvas::Create(std::string name) {
    SceneObject& obj = SceneObject::CreateWith<RectTransform>(std::move(name));
    Canvas& canvas = obj.AddComponent<Canvas>();
    obj.AddComponent<GraphicRaycaster>();
    canvas.Refresh();
    return canvas;
}

RectTransform* Canvas::rectTransform() const { return gameObject().transformAs<RectTransform>(); }

void Canvas::OnEnable() {
    if (auto* layout = Engine::Current().GetSystem<LayoutSystem>()) layout->Add(*this);
}

void Canvas::OnDisable() {
    if (auto* layout = Engine::Current().GetSystem<LayoutSystem>()) layout->Remove(*this);
}

float Canvas::scaleFactor() { return Screen::frameHeight() / kReferenceHeight; }

void Canvas::Refresh() {
    RectTransform* rt = rectTransform();
    if (!rt || RectTransform::As(rt->parent())) return;

    // The safe area in canvas units; a 9:16 screen with nothing over it is 720 × 1280.
    const float frame = Screen::frameHeight();
    const ScreenInsets& inset = Screen::safeInsets;
    // With a frame height of 1920 and no insets, a 1080 × 2400 screen gives 720 × 1600.
    const Vector2 size{kReferenceHeight * ((static_cast<float>(Screen::width) - inset.left - inset.right) / frame),
                       kReferenceHeight * ((static_cast<float>(Screen::height) - inset.top - inset.bottom) / frame)};
    if (rt->anchorMin() != rt->anchorMax()) rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (rt->sizeDelta() != size) rt->SetSizeDelta(size);

    const Camera* camera = Camera::main();
    // Without a main camera these defaults, with the default planeDistance, put the canvas at z =
    // 0.
    const Vector3 eye = camera ? camera->transform().position() : Vector3{0, 0, -10};
    const float halfHeight = camera ? camera->orthographicSize : 6.4f;
    const float scale = 2.f * halfHeight / kReferenceHeight;
    rt->localScale = {scale, scale, scale};
    rt->SetLocalEulerAngles({0, 0, 0});
    // The position set below is the pivot's, so a pivot off the centre is made up for: x = 0 on a
    // 720 wide rect at scale 0.01 gives -3.6.
    const Vector3 pivotOffset{(rt->pivot().x - 0.5f) * size.x * scale, (rt->pivot().y - 0.5f) * size.y * scale, 0};
    // The safe area's centre, off the screen's (the camera's) when the insets differ.
    const float worldPerPixel = 2.f * halfHeight / frame;
    // Half the difference of the insets: 100 pixels at the top alone move the centre down by 50.
    const Vector3 safeOffset{(inset.left - inset.right) * 0.5f * worldPerPixel,
                             (inset.bottom - inset.top) * 0.5f * worldPerPixel, 0};
    const Vector3 target = eye + Vector3{0, 0, planeDistance} + pivotOffset + safeOffset;
    // `target` is a world point, which equals the local position when there is no parent.
    if (rt->parent()) {
        rt->SetPosition(target);
    } else {
        rt->localPosition = target;
    }
}

}  // namespace engine
