/*
 * Builds the banner strip on a canvas of its own and handles its tap. The root object carries the
 * component, and the strip's button sends "Click" to it, which reports the tap and opens the store
 * page. The strip has no way to close itself: whoever called Show must destroy the returned
 * banner's object.
 */
#include "game/ads/house/HouseAdBanner.h"

#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/SceneKit.h"
#include "game/ads/house/HouseAds.h"

using namespace engine;

namespace platform {

// The name must match the one given to the strip's button in Show.
HouseAdBanner::HouseAdBanner() { Answer("Click", &HouseAdBanner::Click); }

HouseAdBanner& HouseAdBanner::Show(int creative, std::function<void()> clicked) {
    const house_ads::Creative& game = house_ads::CreativeAt(creative);
    Canvas& canvas = kit::MainCanvas("HouseAdBanner");
    canvas.planeDistance = 8.5f;
    SceneObject& root = canvas.gameObject();
    HouseAdBanner& banner = root.AddComponent<HouseAdBanner>();
    banner.creative_ = creative;
    banner.clicked_ = std::move(clicked);

    // The centre lies at 640 - 56 = 584, which puts the top edge at 640, the upper end of the
    // 1280-high screen.
    Button& strip = kit::Button(canvas.transform(), "Strip", "ads/house_banner", {0, 640 - kHeight / 2}, root, "Click");
    strip.transition = Button::Transition::None;
    Transform& s = strip.transform();
    kit::Image(s, "Icon", game.icon, {-290, 2}, {84, 84}).raycastTarget = false;
    kit::Label(s, "Title", game.title, {-60, 18}, {340, 44}, 32, kit::palette::Cream, TextAnchor::MiddleLeft, true)
        .raycastTarget = false;
    kit::Label(s, "Tagline", game.tagline, {-60, -20}, {340, 36}, 22, kit::palette::Cream, TextAnchor::MiddleLeft);
    kit::Image(s, "Play", "ads/banner_play", {262, 0}).raycastTarget = false;
    kit::Label(s, "PlayLabel", "PLAY", {262, 4}, {130, 50}, 28, kit::palette::White, TextAnchor::MiddleCenter, true);
    kit::Image(s, "AdBadge", "ads/ad_badge", {-330, 36}, {40, 24}).raycastTarget = false;
    kit::Label(s, "AdLabel", "Ad", {-330, 37}, {40, 24}, 15, kit::palette::Ink, TextAnchor::MiddleCenter, true);
    // Keeps the banner up across scene changes.
    World::DontDestroyOnLoad(root);
    return banner;
}

void HouseAdBanner::Click() {
    // The owner hears of the tap before the store page is opened.
    if (clicked_) clicked_();
    Application::OpenURL(house_ads::CreativeAt(creative_).storeUrl);
}

}  // namespace platform
