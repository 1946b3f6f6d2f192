/*
 * Builds the three boot scenes in code: the intro, the splash with its privacy notice, and the
 * start scene with a loading bar. The builders create and wire objects, while the components they
 * add, IntroLoading, SplashScreen and SplashScene, carry the behaviour. In the first two scenes an
 * animator on the canvas plays clips whose timed events name the method that moves the boot on.
 * Object names, clip paths and method names are matched as strings, so they must change together.
 */
#include "game/boot/BootSceneBuilder.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/audio/AudioSceneBuilder.h"
#include "game/boot/IntroLoading.h"
#include "game/boot/SplashScene.h"
#include "game/boot/SplashScreen.h"
#include "game/kit/SceneKit.h"
#include "game/popup/PopupSceneBuilder.h"
#include "game/state/BlockClicks.h"
#include "game/state/StateSceneBuilder.h"

using namespace engine;

namespace {

constexpr const char* kPrivacyPolicyUrl = "https://inkparlour.example/privacy";

std::shared_ptr<AnimatorController> IntroController() {
    // The logo pops in, holds, and the intro moves on to the notice.
    auto intro = AnimationClip::Create("Intro", 2.6f);
    // The logo overshoots to 1.12 at 0.35 seconds, dips to 0.95 at 0.55 and settles at 1 by 0.7.
    // It then rests for 1.8 seconds until the event at 2.5, which must stay within the 2.6-second
    // clip.
    intro->Scale("Logo", {{0, {0.2f, 0.2f, 1}}, {0.35f, {1.12f, 1.12f, 1}}, {0.55f, {0.95f, 0.95f, 1}}, {0.7f, {1, 1, 1}}})
        .GroupAlpha("", {{0, 0.f}, {0.25f, 1.f}})
        .Event(2.5f, "LoadSpashScreen");
    return AnimatorControllerBuilder().State("Intro", intro).Build();
}

std::shared_ptr<AnimatorController> SplashController() {
    // Idle animates nothing. The controller leaves it for Logo only when bShowLogo is true, so its
    // 0.1-second length does not set how long the notice stays up.
    auto idle = AnimationClip::Create("Idle", 0.1f);
    // The studio logo fades and grows in; when it has been seen the boot goes on.
    auto logo = AnimationClip::Create("Logo", 2.2f);
    // Scaling the parent grows the badge and the studio name together, but the colour keys fade in
    // the badge alone. Both are finished by 0.6 seconds, leaving 1.4 seconds to see the logo
    // before the event at 2.0.
    logo->Scale("Logo", {{0, {0.85f, 0.85f, 1}}, {0.6f, {1, 1, 1}}})
        .GraphicColor("Logo/Badge", {{0, {1, 1, 1, 0}}, {0.5f, {1, 1, 1, 1}}})
        .Event(2.0f, "GoToStartScene");
    return AnimatorControllerBuilder()
        .Bool("bShowLogo")
        .State("Idle", idle)
        .State("Logo", logo)
        .Transition("Idle", "Logo")
        .When("bShowLogo", true)
        .Build();
}

}  // namespace

void BuildIntroScene() {
    kit::MainCamera();
    // Belongs in a scene loaded once per run: the sound manager survives scene loads, so building
    // it in a scene that comes back would leave two.
    BuildSoundManager();
    BuildEscapeButtonManager();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    kit::FullScreenImage(canvas.transform(), "Background", "boot/intro_background");
    kit::Image(canvas.transform(), "Logo", "boot/logo", {0, 120});
    kit::Label(canvas.transform(), "Tagline", "Your tattoo studio", {0, -120}, {600, 60}, 34, kit::palette::Cream);
    // Gives the intro clip's alpha track a group to fade, from 0 to 1 over the first 0.25 seconds.
    canvas.gameObject().AddComponent<engine::CanvasGroup>();
    canvas.gameObject().AddComponent<Animator>().runtimeAnimatorController = IntroController();
    canvas.gameObject().AddComponent<IntroLoading>();
}

void BuildSplashScene() {
    kit::MainCamera(kit::palette::Cream);
    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "boot/intro_background");

    SceneObject& adManager = SceneObject::Create("Ad_Manager");
    // Switched off before the ad components are added, so they do not start while the notice is
    // still unanswered. SplashScreen receives the object below.
    adManager.SetActive(false);
    BuildAdManager(adManager);

    SplashScreen& splash = canvas.gameObject().AddComponent<SplashScreen>();
    splash.Ad_Manager = adManager;
    splash.privacyPolicyUrl = kPrivacyPolicyUrl;

    Image& panel = kit::Image(root, "PrivacyPanel", "boot/privacy_panel", {0, 0});
    Transform& p = panel.transform();
    kit::Label(p, "Title", "Before we start", {0, 268}, {560, 70}, 40, kit::palette::Cream, TextAnchor::MiddleCenter, true);
    kit::Label(p, "Body",
               "We use your device's identifier to show ads and to count how the game is played. "
               "Tap OK to agree and start tattooing. You can read how we use your data in our privacy policy.",
               {0, 90}, {520, 250}, 26, kit::palette::Ink, TextAnchor::MiddleCenter);
    // The press is sent by name to the canvas object, because that is where SplashScreen sits.
    Button& ok = kit::Button(p, "OkButton", "boot/button_ok", {0, -115}, canvas.gameObject(), "Ok");
    kit::Label(ok.transform(), "Label", "OK", {0, 8}, {280, 80}, 40, kit::palette::White, TextAnchor::MiddleCenter, true);
    Button& policy = kit::Button(p, "PrivacyButton", "boot/button_privacy", {0, -245}, canvas.gameObject(), "privacyPolicy");
    kit::Label(policy.transform(), "Label", "Privacy policy", {0, 0}, {280, 80}, 28, kit::palette::Plum);
    splash.privacypanel = panel.gameObject();

    // This plain parent holds badge and label so that one scale track moves both. The splash clip
    // finds them as "Logo" and "Logo/Badge".
    RectTransform& logo = kit::Rect(root, "Logo", {0, 40}, {400, 480});
    kit::Image(logo, "Badge", "boot/studio_logo", {0, 40});
    kit::Label(logo, "Studio", "Inkwell Games", {0, -200}, {400, 60}, 36, kit::palette::Cream, TextAnchor::MiddleCenter, true);
    logo.gameObject().SetActive(false);
    splash.logo = logo.gameObject();

    canvas.gameObject().AddComponent<Animator>().runtimeAnimatorController = SplashController();
    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}

void BuildStartScene() {
    SceneObject& camera = kit::MainCamera();
    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "boot/intro_background");
    kit::Image(root, "Logo", "boot/logo", {0, 120});
    kit::Image(root, "ProgressBarBack", "boot/loading_bar_bg", {0, -420});
    Image& bar = kit::Image(root, "ProgressBar", "boot/loading_bar_fill", {0, -420});
    // The fill lies exactly over the bar's background and starts at 0, so the bar looks empty at
    // first.
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0;
    kit::Label(root, "Loading", "Loading...", {0, -360}, {400, 50}, 30, kit::palette::Cream);
    camera.AddComponent<SplashScene>();
}
