/*
 * Builds the scene objects for advertising: the ad controllers with their ids, the small triggers,
 * the featured-game cards and the consent scene. Components are wired to buttons by method name,
 * so the strings given to the buttons have to match the names the receiving components answer to.
 * BuildAdManager also installs the ad networks that the controllers pick up later, which is why it
 * must run before the controllers start.
 */
#include "game/ads/AdsSceneBuilder.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ConsentForm.h"
#include "game/ads/GameAnalytics.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/PrivacyOptionsButton.h"
#include "game/ads/PromoPopup.h"
#include "game/ads/PromotionScript.h"
#include "game/ads/ShowBanner.h"
#include "game/ads/ShowInter.h"
#include "game/ads/VestaAdsManager.h"
#include "game/ads/house/DemoMobileAds.h"
#include "game/ads/house/DemoVestaAds.h"
#include "game/ads/house/HouseAds.h"
#include "game/kit/SceneKit.h"
#include "game/state/BlockClicks.h"
#include "game/state/StateSceneBuilder.h"

using namespace engine;

namespace {

// The primary network's published demo units, and the studio's test phone.
constexpr const char* kBannerIds[] = {"ca-app-pub-3940256099942544/6300978111"};
constexpr const char* kInterstitialIds[] = {"ca-app-pub-3940256099942544/1033173712"};
constexpr const char* kRewardedIds[] = {"ca-app-pub-3940256099942544/5224354917"};
constexpr const char* kTestDeviceId = "7C976833E3C4FBFE4F7F4871CF2BE9C2";
// The fallback network's demo game ids.
constexpr const char* kVestaAndroidGameId = "5791201";
constexpr const char* kVestaIosGameId = "5791200";

// Each call creates a fresh clip and controller, so no two cards share one. The Open state plays
// the clip, and IsOpen is declared as the parameter for it.
std::shared_ptr<AnimatorController> PromoController() {
    // The featured game slides in from the side with a little bounce.
    auto open = AnimationClip::Create("Open", 0.45f);
    // Scales the card from 0.6 up to 1.06 at 0.25 s and back to 1 at 0.45 s; going past full size
    // makes the bounce. "Card" has to match the name of the child created in BuildPromotions.
    open->Scale("Card", {{0, {0.6f, 0.6f, 1}}, {0.25f, {1.06f, 1.06f, 1}}, {0.45f, {1, 1, 1}}});
    return AnimatorControllerBuilder().Bool("IsOpen").State("Open", open).Build();
}

}  // namespace

void BuildAdManager(SceneObject& adManager) {
    // Play runs on the game's own house ads; a test installs a scripted network first.
    if (!platform::MobileAds::Current()) platform::MobileAds::Use(std::make_shared<platform::DemoMobileAds>());
    // Each network is checked separately, so a test can replace one and leave the other on its
    // default.
    if (!platform::VestaAds::Current()) platform::VestaAds::Use(std::make_shared<platform::DemoVestaAds>());
    GoogleAdMobController& admob = adManager.AddComponent<GoogleAdMobController>();
    // The controller reads these lists when it requests ads. An empty list makes it log one error
    // and request nothing for that format.
    admob.BannerAppId.assign(std::begin(kBannerIds), std::end(kBannerIds));
    admob.InterAppId.assign(std::begin(kInterstitialIds), std::end(kInterstitialIds));
    admob.RewardAppId.assign(std::begin(kRewardedIds), std::end(kRewardedIds));
    admob.testDeviceId = kTestDeviceId;

    VestaAdsManager& vesta = adManager.AddComponent<VestaAdsManager>();
    vesta._androidGameId = kVestaAndroidGameId;
    vesta._iOSGameId = kVestaIosGameId;

    adManager.AddComponent<GameAnalytics>();
}

SceneObject& BuildBannerTrigger(Transform& parent) {
    SceneObject& obj = SceneObject::Create("ShowBanner", &parent);
    obj.AddComponent<ShowBanner>();
    return obj;
}

SceneObject& BuildInterstitialTrigger(Transform& parent, bool bActive) {
    SceneObject& obj = SceneObject::Create("ShowInter", &parent);
    obj.SetActive(bActive);  // before the trigger is on it: an inactive one asks for nothing yet
    obj.AddComponent<ShowInter>();
    return obj;
}

// Builds one hidden card per house creative and hands them all to the PromotionScript on the
// holder, which decides what to show. The cards are stretched over the same holder, so they lie on
// top of each other and only one should be active at a time.
SceneObject& BuildPromotions(Transform& content) {
    RectTransform& holder = kit::Rect(content, "Promotions", {0, 190}, {500, 112});
    PromotionScript& promotions = holder.gameObject().AddComponent<PromotionScript>();
    for (int i = 0; i < platform::house_ads::kCreativeCount; ++i) {
        const platform::house_ads::Creative& game = platform::house_ads::CreativeAt(i);
        // Names count from 1 while creatives count from 0: the first creative becomes "Promo1".
        RectTransform& promo = kit::Stretch(holder, "Promo" + std::to_string(i + 1));
        PromoPopup& popup = promo.gameObject().AddComponent<PromoPopup>();
        RectTransform& card = kit::Stretch(promo, "Card");
        kit::Image(card, "Strip", "ads/promo_strip", {0, 0});
        // The icon is decoration and does not take part in pointer hits.
        kit::Image(card, "Icon", game.icon, {-190, 4}, {68, 68}).raycastTarget = false;
        kit::Label(card, "Title", game.title, {-20, 18}, {250, 40}, 30, kit::palette::Ink, TextAnchor::MiddleLeft, true);
        kit::Label(card, "Tagline", game.tagline, {-10, -18}, {290, 32}, 18, kit::palette::Plum, TextAnchor::MiddleLeft);
        // The two buttons have different receivers. Play sends Display_Promo with the store
        // address to the holder, where PromotionScript sits; close sends ResetObject to this
        // card's own object, where PromoPopup sits.
        Button& play = kit::Button(card, "ButtonPlay", "ads/banner_play", {170, 4}, holder.gameObject(),
                                   "Display_Promo", std::string(game.storeUrl), {120, 60});
        kit::Label(play.transform(), "Label", "PLAY", {0, 4}, {110, 44}, 26, kit::palette::White,
                   TextAnchor::MiddleCenter, true);
        Button& close = kit::Button(card, "ButtonClose", "ui/button_close", {236, 44}, promo.gameObject(), "ResetObject",
                                    {}, {48, 48});
        // The close button starts hidden, and the popup gets a reference to it so that it can
        // bring it up later.
        close.gameObject().SetActive(false);
        popup.Close_Btn = close.gameObject();
        // The animator sits on the parent of "Card", the object the clip refers to by name.
        promo.gameObject().AddComponent<Animator>().runtimeAnimatorController = PromoController();
        // Switched off once the card is complete, so nothing shows until a card is chosen.
        promo.gameObject().SetActive(false);
        promotions.Promotion_Popup.emplace_back(promo.gameObject());
    }
    return holder.gameObject();
}

SceneObject& BuildPrivacyOptionsButton(Transform& parent, float x, float y) {
    Image& face = kit::Image(parent, "ButtonPrivacyOptions", "ui/button_round", {x, y}, {96, 96});
    Button& button = face.gameObject().AddComponent<Button>();
    // The message goes to the button's own object. It is looked up by name when the click comes,
    // so PrivacyOptionsButton may be added after the binding.
    button.onClick.AddBinding(face.gameObject(), "btnPrivacyOptionsClick");
    kit::Image(button.transform(), "Icon", "ads/icon_privacy", {0, 6}, {56, 56}).raycastTarget = false;
    button.gameObject().AddComponent<PrivacyOptionsButton>();
    return button.gameObject();
}

// The form sits on the camera object, so both choice buttons send their messages to the camera.
// The form also needs the two tick objects, which are handed over as they are built.
void BuildGoogleUmpScene() {
    SceneObject& camera = kit::MainCamera();
    ConsentForm& form = camera.AddComponent<ConsentForm>();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "ui/home_background");
    Image& panel = kit::Image(root, "ConsentPanel", "boot/privacy_panel", {0, 20});
    Transform& p = panel.transform();
    kit::Label(p, "Title", "Your ad choices", {0, 288}, {560, 70}, 44, kit::palette::Cream, TextAnchor::MiddleCenter,
               true);
    kit::Image(p, "Mascot", "boot/studio_logo", {0, 168}, {130, 130});
    kit::Label(p, "Body",
               "Ink Parlour is free thanks to ads. May our ad partners use your device's identifier to "
               "show ads that suit you? You can change this at any time from the home screen.",
               {0, 20}, {520, 170}, 26, kit::palette::Ink, TextAnchor::MiddleCenter);

    // The method name must be one that ConsentForm registers in its constructor; the same goes for
    // the other button below.
    Button& yes = kit::Button(p, "ButtonPersonalised", "boot/button_ok", {0, -120}, camera, "btnPersonalisedClick");
    kit::Label(yes.transform(), "Label", "Yes, suit me", {0, 8}, {260, 80}, 34, kit::palette::White,
               TextAnchor::MiddleCenter, true);
    // The tick marks the stored choice; ConsentForm switches it on or off when the scene starts
    // and after each click. It overlaps the button, so it is kept out of pointer hits.
    Image& yesTick = kit::Image(yes.transform(), "Chosen", "rewards/day_done", {150, 40}, {60, 60});
    yesTick.raycastTarget = false;
    form.PersonalisedTick = yesTick.gameObject();

    Button& no = kit::Button(p, "ButtonNonPersonalised", "ui/button_pill", {0, -250}, camera, "btnNonPersonalisedClick");
    kit::Label(no.transform(), "Label", "No, thanks", {0, 8}, {260, 80}, 34, kit::palette::White,
               TextAnchor::MiddleCenter, true);
    Image& noTick = kit::Image(no.transform(), "Chosen", "rewards/day_done", {150, 40}, {60, 60});
    noTick.raycastTarget = false;
    form.NonPersonalisedTick = noTick.gameObject();

    // ConsentForm uses this component to block clicks when it leaves without a transition cover.
    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}
