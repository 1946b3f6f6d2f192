#include "game/menu/MenuSceneBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenCover.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/kit/SceneKit.h"
#include "game/menu/EscapeButtonManager.h"
#include "game/menu/Menu.h"
#include "game/menu/MenuManager.h"

using namespace engine;

namespace {

constexpr const char* kMoreGamesUrl = "https://inkparlour.example/more-games";
constexpr float kHeaderBand = 120;
constexpr Color kDim{0.18f, 0.10f, 0.23f, 0.6f};

std::shared_ptr<AnimatorController> PopupController() {
    // Pops in with a little overshoot; shrinks and fades away. The ends give input back.
    auto hidden = AnimationClip::Create("Hidden", 0.1f);
    hidden->GroupAlpha("", {{0, 0.f}}).Scale("AnimationHolder", {{0, {0.6f, 0.6f, 1}}});
    auto open = AnimationClip::Create("Open", 0.36f);
    open->GroupAlpha("", {{0, 0.f}, {0.18f, 1.f}})
        .Scale("AnimationHolder", {{0, {0.6f, 0.6f, 1}}, {0.22f, {1.06f, 1.06f, 1}}, {0.36f, {1, 1, 1}}})
        .Event(0.36f, "MenuOpened");
    auto close = AnimationClip::Create("Close", 0.26f);
    close->GroupAlpha("", {{0, 1.f}, {0.08f, 1.f}, {0.26f, 0.f}})
        .Scale("AnimationHolder", {{0, {1, 1, 1}}, {0.08f, {1.05f, 1.05f, 1}}, {0.26f, {0.6f, 0.6f, 1}}})
        .Event(0.26f, "MenuClosed");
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

MenuManager& BuildMenuManager(Canvas& canvas) {
    MenuManager& manager = canvas.gameObject().AddComponent<MenuManager>();
    manager.moreGamesUrl = kMoreGamesUrl;
    return manager;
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
    RectTransform& header = kit::Rect(b, "HeaderHolder", {0, top - kHeaderBand / 2 - 3}, {size.x - 160, kHeaderBand});
    kit::Label(header, "TextHeader", std::move(title), {0, 0}, {size.x - 160, kHeaderBand}, 44, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    kit::Rect(b, "ContentHolder", {0, -kHeaderBand / 2 - 10}, {size.x - 80, size.y - kHeaderBand - 60});

    popup.AddComponent<Animator>().runtimeAnimatorController = PopupController();
    popup.AddComponent<Menu>();
    popup.SetActive(false);
    return popup;
}

Transform& PopupContent(SceneObject& popup) { return *popup.transform().Find("AnimationHolder/Body/ContentHolder"); }

void AddPopupCloseButton(SceneObject& popup, SceneObject& canvas) {
    Transform& body = *popup.transform().Find("AnimationHolder/Body");
    const Vector2 size = body.gameObject().transformAs<RectTransform>()->sizeDelta();
    kit::Button(body, "ButtonClose", "ui/button_close", {size.x / 2 - 26, size.y / 2 - 22}, canvas, "ClosePopUpMenu",
                Ref<SceneObject>(popup));
}

SceneObject& BuildMoreGamesPopup(Transform& popUps, SceneObject& canvas) {
    SceneObject& popup = BuildPopup(popUps, "PopUpMoreGames", "More games");
    Transform& content = PopupContent(popup);
    kit::Label(content, "Hint", "More fun from our studio", {0, 190}, {480, 70}, 28, kit::palette::Plum,
               TextAnchor::MiddleCenter);
    struct Game {
        const char* icon;
        const char* name;
    };
    const Game games[] = {{"games/nail_studio", "Nail Studio"}, {"games/hair_salon", "Hair Salon"},
                          {"games/cake_shop", "Cake Shop"}};
    for (int i = 0; i < 3; ++i) {
        const float x = -165.f + 165.f * static_cast<float>(i);
        Button& tile = kit::Button(content, std::string("Game") + std::to_string(i + 1), games[i].icon, {x, 50}, canvas,
                                   "OpenPrivacyPolicyLink");
        tile.onClick.AddBinding(canvas, "btnClicked_PlaySound");
        kit::Label(tile.transform(), "Name", games[i].name, {0, -100}, {160, 40}, 24, kit::palette::Ink,
                   TextAnchor::MiddleCenter, true);
    }
    Button& all = kit::Button(content, "ButtonAllGames", "ui/button_pill", {0, -150}, canvas, "OpenPrivacyPolicyLink");
    all.onClick.AddBinding(canvas, "btnClicked_PlaySound");
    kit::Label(all.transform(), "Label", "See all", {0, 8}, {240, 80}, 40, kit::palette::Cream, TextAnchor::MiddleCenter,
               true);
    // A featured game over the hint, until its own close button is used.
    BuildPromotions(content);
    AddPopupCloseButton(popup, canvas);
    return popup;
}

SceneObject& BuildMessagePopup(Transform& popUps, SceneObject& canvas) {
    SceneObject& popup = BuildPopup(popUps, "PopUpMessage", "Message");
    Transform& content = PopupContent(popup);
    kit::Image(content, "Mascot", "boot/studio_logo", {0, 150}, {150, 150});
    RectTransform& textBg = kit::Rect(content, "TextBG", {0, -5}, {480, 150});
    kit::Label(textBg, "TextMessage", "", {0, 0}, {460, 140}, 30, kit::palette::Ink, TextAnchor::MiddleCenter);
    Button& ok = kit::Button(content, "ButtonOk", "boot/button_ok", {0, -150}, canvas, "ClosePopUpMenu",
                             Ref<SceneObject>(popup));
    kit::Label(ok.transform(), "Label", "OK", {0, 8}, {240, 80}, 44, kit::palette::Cream, TextAnchor::MiddleCenter, true);
    return popup;
}
