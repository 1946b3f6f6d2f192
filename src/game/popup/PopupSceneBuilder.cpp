/*
 * Builds the back-button manager, the holder for popups and the popups themselves as object trees.
 * A screen calls BuildPopUps first, hangs popups under it with BuildPopup, then fills them through
 * PopupContent and AddPopupCloseButton. Those two find their way by object names, and the
 * animation clips use such names too, so a renamed object must be changed in each of these places.
 * Menu triggers the animator states and receives the events at the ends of the clips.
 */
#include "game/popup/PopupSceneBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "game/kit/SceneKit.h"
#include "game/popup/EscapeButtonManager.h"
#include "game/popup/Menu.h"

using namespace engine;

namespace {

constexpr float kHeaderBand = 120;
constexpr Color kDim{0.18f, 0.10f, 0.23f, 0.6f};

// The empty path is the popup's own object, whose CanvasGroup is faded; "AnimationHolder" is its
// child, which is scaled. Event names must match those that Menu's constructor answers, or input
// stays blocked after the animation.
std::shared_ptr<AnimatorController> PopupController() {
    // Pops in with a little overshoot; shrinks and fades away. The ends give input back.
    auto hidden = AnimationClip::Create("Hidden", 0.1f);
    hidden->GroupAlpha("", {{0, 0.f}}).Scale("AnimationHolder", {{0, {0.6f, 0.6f, 1}}});
    auto open = AnimationClip::Create("Open", 0.36f);
    // Starts from the values Hidden holds, so nothing jumps. The scale runs from 0.6 to 1.06 at
    // 0.22 s and settles at 1 at 0.36 s, when the event fires.
    open->GroupAlpha("", {{0, 0.f}, {0.18f, 1.f}})
        .Scale("AnimationHolder", {{0, {0.6f, 0.6f, 1}}, {0.22f, {1.06f, 1.06f, 1}}, {0.36f, {1, 1, 1}}})
        .Event(0.36f, "MenuOpened");
    auto close = AnimationClip::Create("Close", 0.26f);
    close->GroupAlpha("", {{0, 1.f}, {0.08f, 1.f}, {0.26f, 0.f}})
        .Scale("AnimationHolder", {{0, {1, 1, 1}}, {0.08f, {1.05f, 1.05f, 1}}, {0.26f, {0.6f, 0.6f, 1}}})
        .Event(0.26f, "MenuClosed");
    // Close also leads to Open, so a popup can be asked to open again while it is still closing.
    // No transition returns to Hidden.
    return AnimatorControllerBuilder()
        .Trigger("tOpen")
        .Trigger("tClose")
        .State("Hidden", hidden)
        .State("Open", open)
        .State("Close", close)
        .Transition("Hidden", "Open")
        .OnTrigger("tOpen")
        .Transition("Close", "Open")
        .OnTrigger("tOpen")
        .Transition("Open", "Close")
        .OnTrigger("tClose")
        .Build();
}

}  // namespace

SceneObject& BuildEscapeButtonManager() {
    SceneObject& obj = SceneObject::Create("EscapeButtonManager");
    obj.AddComponent<EscapeButtonManager>();
    return obj;
}

Transform& BuildPopUps(Transform& canvas) { return kit::Stretch(canvas, "PopUps"); }

SceneObject& BuildPopup(Transform& popUps, std::string name, std::string title, std::string panelSprite,
                        Vector2 size) {
    RectTransform& root = kit::Stretch(popUps, std::move(name));
    SceneObject& popup = root.gameObject();
    popup.AddComponent<CanvasGroup>();

    // The dimmed screen behind the panel also keeps touches off the screen below.
    RectTransform& dim = kit::Stretch(root, "Dim");
    dim.gameObject().AddComponent<engine::Image>().color = kDim;
    dim.gameObject().AddComponent<ScreenCover>();  // to every edge of a taller screen too

    RectTransform& holder = kit::Rect(root, "AnimationHolder", {0, 0}, size);
    engine::Image& body = kit::Image(holder, "Body", panelSprite, {0, 0}, size);
    Transform& b = body.transform();
    const float top = size.y / 2;
    // With the default 600 by 680 panel, top is 340, so the header sits at y 277 and is 440 wide.
    RectTransform& header = kit::Rect(b, "HeaderHolder", {0, top - kHeaderBand / 2 - 3}, {size.x - 160, kHeaderBand});
    kit::Label(header, "TextHeader", std::move(title), {0, 0}, {size.x - 160, kHeaderBand}, 44, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    // For the same panel this gives y -70 and an area of 520 by 500.
    kit::Rect(b, "ContentHolder", {0, -kHeaderBand / 2 - 10}, {size.x - 80, size.y - kHeaderBand - 60});

    Animator& animator = popup.AddComponent<Animator>();
    animator.runtimeAnimatorController = PopupController();
    // A popup opens and closes even while it holds game time still.
    animator.bUnscaledTime = true;
    // Menu's Awake looks up the Animator on this same object, so the Animator is added before it.
    popup.AddComponent<Menu>();
    popup.SetActive(false);
    return popup;
}

// The result of Find is dereferenced unchecked, so this takes only popups with the tree BuildPopup
// makes.
Transform& PopupContent(SceneObject& popup) { return *popup.transform().Find("AnimationHolder/Body/ContentHolder"); }

void AddPopupCloseButton(SceneObject& popup, SceneObject& canvas) {
    Transform& body = *popup.transform().Find("AnimationHolder/Body");
    // The size is read back from the body, so the button follows any panel size: 600 by 680 puts
    // it at (274, 318).
    const Vector2 size = body.gameObject().transformAs<RectTransform>()->sizeDelta();
    kit::Button(body, "ButtonClose", "ui/button_close", {size.x / 2 - 26, size.y / 2 - 22}, canvas, "ClosePopUpMenu",
                Ref<SceneObject>(popup));
}
