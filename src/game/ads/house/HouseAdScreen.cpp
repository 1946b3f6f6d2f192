/*
 * Builds and runs the full-screen ad. Show lays out the overlay and stores the callbacks, Start
 * reports the opening and the impression, and Update counts the time until the ad is done. Being
 * done reveals the close button and, for a rewarded ad, pays the reward, but the screen stays up
 * until Close. Close reports whether the end was reached.
 */
#include "game/ads/house/HouseAdScreen.h"

#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/SceneKit.h"
#include "game/ads/house/HouseAds.h"

using namespace engine;

namespace platform {
namespace {
constexpr Color kDim{0.18f, 0.10f, 0.23f, 0.92f};
}

// These names must match the ones given to the buttons in Show.
HouseAdScreen::HouseAdScreen() {
    Answer("Close", &HouseAdScreen::Close);
    Answer("Install", &HouseAdScreen::Install);
}

HouseAdScreen& HouseAdScreen::Show(Kind kind, int creative, Callbacks callbacks) {
    const house_ads::Creative& game = house_ads::CreativeAt(creative);
    Canvas& canvas = kit::MainCanvas("HouseAd");
    canvas.planeDistance = 8;  // in front of the game and its transition cover
    SceneObject& root = canvas.gameObject();
    HouseAdScreen& screen = root.AddComponent<HouseAdScreen>();
    screen.kind_ = kind;
    screen.creative_ = creative;
    screen.callbacks_ = std::move(callbacks);

    // The dim catches every touch meant for the game below.
    kit::Stretch(canvas.transform(), "Dim").gameObject().AddComponent<Image>().color = kDim;
    Image& card = kit::Image(canvas.transform(), "Card", "ads/house_ad_card", {0, 10});
    Transform& c = card.transform();
    kit::Image(c, "AdBadge", "ads/ad_badge", {-236, 396});
    kit::Label(c, "AdLabel", "Ad", {-236, 398}, {64, 36}, 22, kit::palette::Ink, TextAnchor::MiddleCenter, true);
    kit::Label(c, "Studio", "From the makers of Ink Parlour", {20, 396}, {420, 40}, 22, kit::palette::Cream);
    kit::Image(c, "Glow", "ads/house_ad_glow", {0, 130});
    kit::Image(c, "Icon", game.icon, {0, 130}, {260, 260});
    kit::Label(c, "Title", game.title, {0, -60}, {520, 70}, 54, kit::palette::Ink, TextAnchor::MiddleCenter, true);
    kit::Label(c, "Tagline", game.tagline, {0, -125}, {520, 50}, 30, kit::palette::Plum);
    Button& install = kit::Button(c, "ButtonInstall", "boot/button_ok", {0, -250}, root, "Install");
    kit::Label(install.transform(), "Label", "PLAY FREE", {0, 8}, {260, 80}, 40, kit::palette::White,
               TextAnchor::MiddleCenter, true);

    // Only a rewarded ad has the bar; for an interstitial progressBar stays empty, and Update
    // tests for that.
    if (kind == Kind::Rewarded) {
        kit::Image(c, "ProgressBack", "boot/loading_bar_bg", {0, -360}, {480, 41});
        Image& bar = kit::Image(c, "ProgressBar", "boot/loading_bar_fill", {0, -360}, {480, 41});
        // Filled lets fillAmount uncover the bar by degrees; it starts empty.
        bar.type = Image::Type::Filled;
        bar.fillAmount = 0;
        screen.progressBar = bar;
    }
    // In a rewarded ad the text moves down to clear the bar, which reaches from -360 down to about
    // -380; the text's upper edge is then at -385.
    Text& countdown = kit::Label(c, "Countdown", "", {0, kind == Kind::Rewarded ? -405.f : -360.f}, {520, 40}, 26,
                                 kit::palette::Plum);
    screen.countdown = countdown;

    Button& close = kit::Button(c, "ButtonClose", "ui/button_close", {270, 420}, root, "Close");
    // An interstitial can be closed once its countdown ran out; a rewarded video at once.
    close.gameObject().SetActive(kind == Kind::Rewarded);
    screen.closeButton = close.gameObject();

    // A scene change under the ad must not remove it, or closed would not be reported.
    World::DontDestroyOnLoad(root);
    return screen;
}

void HouseAdScreen::Start() {
    if (callbacks_.opened) callbacks_.opened();
    if (callbacks_.impression) callbacks_.impression();
    // The countdown label is built empty; this fills it straight away.
    Update();
}

void HouseAdScreen::Update() {
    if (bClosed_) return;
    elapsed_ += Time::unscaledDeltaTime;
    const float length = kind_ == Kind::Rewarded ? kRewardedSeconds : kInterstitialSeconds;
    // Rounded up, so the text does not reach 0 early: 1.2 s into an interstitial, 3 - 1.2 = 1.8
    // shows as 2. The lower bound keeps it from going negative.
    const int left = static_cast<int>(std::ceil(std::max(0.f, length - elapsed_)));
    // Two seconds into a rewarded ad the bar stands at 2 / 5 = 0.4; it is capped at 1 while the ad
    // waits to be closed.
    if (progressBar) progressBar->fillAmount = std::min(1.f, elapsed_ / length);
    // bDone_ makes this run once, so the reward is paid a single time however long the screen
    // stays up.
    if (!bDone_ && elapsed_ >= length) {
        bDone_ = true;
        if (closeButton) closeButton->SetActive(true);
        if (kind_ == Kind::Rewarded && callbacks_.rewarded) callbacks_.rewarded();
    }
    if (!countdown) return;
    if (kind_ == Kind::Rewarded)
        countdown->text = bDone_ ? "Reward earned! Tap X to collect it" : "Reward in " + std::to_string(left) + " s";
    else
        countdown->text = bDone_ ? "" : "You can close this in " + std::to_string(left) + " s";
}

void HouseAdScreen::Close() {
    // A second tap is ignored, so closed is reported once.
    if (bClosed_) return;
    bClosed_ = true;
    World::Destroy(gameObject());
    // A rewarded ad closed after 3 s passes false, after 5 s or more true. An interstitial's
    // button appears only when bDone_ is set, so it passes true.
    if (callbacks_.closed) callbacks_.closed(bDone_);
}

// Leaves the screen open, so the player comes back to the ad, and each tap is reported.
void HouseAdScreen::Install() {
    if (callbacks_.clicked) callbacks_.clicked();
    Application::OpenURL(house_ads::CreativeAt(creative_).storeUrl);
}

}  // namespace platform
