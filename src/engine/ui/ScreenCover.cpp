/*
 * Stretches a background over the whole screen although its parent covers just the safe area.
 * While enabled it is registered with LayoutSystem, which calls Refresh at each layout; Refresh
 * acts when the screen size or insets differ from the last ones handled.
 */
#include "engine/ui/ScreenCover.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScreenCover::OnEnable() {
    if (auto* layout = Engine::Current().GetSystem<LayoutSystem>()) layout->Add(*this);
}

void ScreenCover::OnDisable() {
    if (auto* layout = Engine::Current().GetSystem<LayoutSystem>()) layout->Remove(*this);
}

void ScreenCover::Refresh() {
    const Shape shape{Screen::width, Screen::height, Screen::safeInsets};
    if (shape == laidOutFor_) return;  // the usual frame: nothing else is read
    auto* rt = gameObject().transformAs<RectTransform>();
    Transform* above = rt ? rt->parent() : nullptr;
    auto* parent = above ? above->gameObject().transformAs<RectTransform>() : nullptr;
    // Left before laidOutFor_ is written, so the layout is tried again at the next call once a
    // rect parent exists.
    if (!parent) return;
    laidOutFor_ = shape;
    // The screen and the parent (the safe area) in canvas units, as the canvas measures them.
    const float frame = Screen::frameHeight();
    const ScreenInsets& inset = Screen::safeInsets;
    const Vector2 screen{Canvas::kReferenceHeight * (static_cast<float>(Screen::width) / frame),
                         Canvas::kReferenceHeight * (static_cast<float>(Screen::height) / frame)};
    // The screen's centre seen from the safe area's: insets of 100 pixels at the top and 40 at the
    // bottom put it 30 pixels higher, then converted to canvas units.
    const Vector2 centre{(inset.right - inset.left) * 0.5f * Canvas::kReferenceHeight / frame,
                         (inset.top - inset.bottom) * 0.5f * Canvas::kReferenceHeight / frame};
    Vector2 picture = screen;
    if (const Image* image = gameObject().GetComponent<Image>(); image && image->sprite)
        picture = image->sprite->rect().size();
    if (picture.x <= 0 || picture.y <= 0) return;
    // The larger ratio covers both sides. A 1000 by 1000 picture on a 900 by 1600 screen scales by
    // 1.6 to 1600 by 1600, losing 350 on the left and on the right.
    const float scale = std::max(screen.x / picture.x, screen.y / picture.y);
    const Vector2 size{picture.x * scale, picture.y * scale};
    const Vector2 parentSize = parent->rect().size();

    if (rt->anchorMin() != Vector2{0, 0} || rt->anchorMax() != Vector2{1, 1}) rt->SetAnchors({0, 0}, {1, 1});
    if (rt->pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // With the anchors at the parent's corners, the size delta is what the picture needs beyond
    // the parent's own size.
    const Vector2 delta = size - parentSize;
    if (rt->sizeDelta() != delta) rt->SetSizeDelta(delta);
    if (rt->anchoredPosition() != centre) rt->SetAnchoredPosition(centre);
}

}  // namespace engine
