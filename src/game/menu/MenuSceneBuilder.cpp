/*
 * Builds the menu manager and two popups, one for other games and one for messages. The buttons
 * call the manager by method name through bindings on the canvas object, so BuildMenuManager must
 * have put the component on that same canvas. Object names matter as well, because the manager and
 * the back button find popups by them.
 */
#include "game/menu/MenuSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/kit/SceneKit.h"
#include "game/menu/MenuManager.h"
#include "game/popup/PopupSceneBuilder.h"

using namespace engine;

namespace {

constexpr const char* kMoreGamesUrl = "https://inkparlour.example/more-games";

}  // namespace

MenuManager& BuildMenuManager(Canvas& canvas) {
    MenuManager& manager = canvas.gameObject().AddComponent<MenuManager>();
    manager.moreGamesUrl = kMoreGamesUrl;
    return manager;
}

// Each tile and the "See all" button carry two bindings: one opens the manager's moreGamesUrl, the
// other plays the click sound.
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
        // Centres three tiles 165 units apart, at x = -165, 0 and 165.
        const float x = -165.f + 165.f * static_cast<float>(i);
        // Names count from 1 while i counts from 0, so the first tile is "Game1".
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

// The names given here form the path that MenuManager::SetMessageText follows, ending in
// TextBG/TextMessage, so a rename must be made in both places.
SceneObject& BuildMessagePopup(Transform& popUps, SceneObject& canvas) {
    SceneObject& popup = BuildPopup(popUps, "PopUpMessage", "Message");
    Transform& content = PopupContent(popup);
    kit::Image(content, "Mascot", "boot/studio_logo", {0, 150}, {150, 150});
    RectTransform& textBg = kit::Rect(content, "TextBG", {0, -5}, {480, 150});
    // Starts empty; ShowPopUpMessageCustomMessageText fills it before it opens the popup.
    kit::Label(textBg, "TextMessage", "", {0, 0}, {460, 140}, 30, kit::palette::Ink, TextAnchor::MiddleCenter);
    // The binding passes the popup along, since ClosePopUpMenu does nothing for a null menu.
    Button& ok = kit::Button(content, "ButtonOk", "boot/button_ok", {0, -150}, canvas, "ClosePopUpMenu",
                             Ref<SceneObject>(popup));
    kit::Label(ok.transform(), "Label", "OK", {0, 8}, {240, 80}, 44, kit::palette::Cream, TextAnchor::MiddleCenter, true);
    return popup;
}
