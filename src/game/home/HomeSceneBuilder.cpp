/*
 * Builds the home screen and the customer selection screen from the same button helpers. In both,
 * the screen's controller sits on the main camera's object, and buttons send it method names that
 * it must answer to; the selection arrows and cards send theirs to the carousel instead. Each
 * builder stores the objects that change at run time in the controller's references, then adds the
 * popups, the click blocking and the event system. The names and child order of a customer panel
 * matter too, as the animation clips and the carousel find parts by them.
 */
#include "game/home/HomeSceneBuilder.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsSceneBuilder.h"
#include "game/coins/CoinsSceneBuilder.h"
#include "game/home/Carousel.h"
#include "game/gallery/Gallery.h"
#include "game/gallery/GallerySceneBuilder.h"
#include "game/home/CustomerNames.h"
#include "game/home/HomeScene.h"
#include "game/home/SelectModel.h"
#include "game/kit/SceneKit.h"
#include "game/menu/MenuManager.h"
#include "game/menu/MenuSceneBuilder.h"
#include "game/popup/PopupSceneBuilder.h"
#include "game/rewards/RewardsSceneBuilder.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/StateSceneBuilder.h"
#include "game/widgets/ContinuousScaleAnimation.h"

using namespace engine;

namespace {

constexpr Vector2 kRoundButton{128, 128};
constexpr Vector2 kSmallRoundButton{112, 112};
// The icon sits on the raised face of a round button, above its lip.
constexpr Vector2 kIconOnFace{0, 9};
// The carousel measures this distance itself, but its drag and coast thresholds are fixed in world
// units and don't follow a change here.
constexpr float kPanelSpacing = 420;  // canvas units: 4.2 world units between customers
// Wider than the spacing, yet the cards don't overlap: a side panel at scale 0.7 is 308 wide and
// starts 420 - 154 = 266 from the middle, while the centred one ends at 220.
constexpr Vector2 kPanelSize{440, 600};

Button& RoundButton(Transform& parent, std::string name, const char* icon, Vector2 position, Vector2 size,
                    SceneObject& target, std::string method) {
    Button& button = kit::Button(parent, std::move(name), "ui/button_round", position, target, std::move(method), {}, size);
    // The icon is measured for a button 140 wide. At 112 the factor is 0.8, which gives an icon of
    // 64 units raised by 7.2.
    const float k = size.x / 140.f;
    kit::Image(button.transform(), "Icon", icon, kIconOnFace * k, Vector2{80, 80} * k).raycastTarget = false;
    return button;
}

// The sound button with the overlay shown while it is off.
Button& SoundButton(Transform& parent, Vector2 position, Vector2 size, SceneObject& target, Ref<SceneObject>& overlay) {
    // The method name is fixed, so each target must answer to "btnSoundClicked".
    Button& button = RoundButton(parent, "ButtonSound", "ui/icon_sound", position, size, target, "btnSoundClicked");
    const float k = size.x / 140.f;
    Image& off = kit::Image(button.transform(), "SoundOff", "ui/icon_sound_off", kIconOnFace * k, Vector2{80, 80} * k);
    off.raycastTarget = false;
    // Starts hidden; on the home screen HomeScene::Start passes this overlay to
    // SoundToggle::ShowState to set it.
    off.gameObject().SetActive(false);
    overlay = off.gameObject();
    return button;
}

std::shared_ptr<AnimatorController> PanelController() {
    // Chosen: the card jumps and the tick pops on.
    auto idle = AnimationClip::Create("Idle", 0.1f);
    // Holds the tick hidden until the card is chosen, since the panel is built with it active.
    idle->Active("Card/Check", {{0, false}});
    auto selected = AnimationClip::Create("Selected", 0.5f);
    // The paths start at the object with the Animator, so they must match the child names given in
    // CustomerPanel. The card peaks at 1.1 after 0.12 s; the tick grows from 0.2 past full size to
    // 1.3 at 0.22 s and settles at 0.38 s.
    selected->Active("Card/Check", {{0, true}})
        .Scale("Card", {{0, {1, 1, 1}}, {0.12f, {1.1f, 1.1f, 1}}, {0.28f, {0.96f, 0.96f, 1}}, {0.4f, {1, 1, 1}}})
        .Scale("Card/Check", {{0, {0.2f, 0.2f, 1}}, {0.22f, {1.3f, 1.3f, 1}}, {0.38f, {1, 1, 1}}});
    // There is a transition to Selected and none back, so a chosen card keeps its tick until the
    // scene is left.
    return AnimatorControllerBuilder()
        .Bool("bSelected")
        .State("Idle", idle)
        .State("Selected", selected)
        .Transition("Idle", "Selected")
        .When("bSelected", true)
        .Build();
}

// The model number sets the place in the row, the portrait, the name and the argument of
// SelectPanel, so it must be a valid index of kCustomerNames. Model 2 stands at x 840.
SceneObject& CustomerPanel(Transform& content, int model, SceneObject& carousel) {
    const std::string n = std::to_string(model);
    RectTransform& panel = kit::Rect(content, "Model" + n, {kPanelSpacing * static_cast<float>(model), 0}, kPanelSize);
    panel.gameObject().AddComponent<Image>().color = Color::clear();  // the touch area
    Button& button = panel.gameObject().AddComponent<Button>();
    button.transition = Button::Transition::None;
    button.onClick.AddBinding(carousel, "SelectPanel", model);

    // A level of its own between panel and parts: the carousel scales the panel while the clip
    // scales the card, and on one object the two would overwrite each other. It must stay the
    // panel's first child, because SelectPanel finds it by index.
    RectTransform& card = kit::Rect(panel, "Card", {0, 0}, kPanelSize);
    // Must stay the card's first child: SelectPanel swaps the sprite of that child when the card
    // is chosen.
    kit::Image(card, "Frame", "customers/panel_frame", {0, 0}, kPanelSize).raycastTarget = false;
    kit::Image(card, "Portrait", "customers/customer" + n, {0, 40}, {360, 440}).raycastTarget = false;
    kit::Image(card, "NamePlate", "customers/name_plate", {0, -236}, {300, 84}).raycastTarget = false;
    kit::Label(card, "Name", kCustomerNames[model], {0, -230}, {260, 70}, 40, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    Image& check = kit::Image(card, "Check", "rewards/day_done", {170, 250}, {88, 88});
    check.raycastTarget = false;

    // The same scales ScalePanelsAndButtons gives a centred and a distant panel. They are set here
    // because the carousel scales nothing until it first moves.
    const float scale = model == 0 ? 1.f : 0.7f;
    panel.localScale = {scale, scale, scale};
    panel.gameObject().AddComponent<Animator>().runtimeAnimatorController = PanelController();
    return panel.gameObject();
}

}  // namespace

void BuildHomeScene() {
    SceneObject& camera = kit::MainCamera();
    // The buttons below name the camera as their target, so this component has to be on it.
    HomeScene& home = camera.AddComponent<HomeScene>();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "ui/home_background");
    kit::Image(root, "Logo", "boot/logo", {0, 330});

    Button& play = kit::Button(root, "PlayButton", "ui/button_play", {0, -110}, camera, "btnPlayClick");
    ContinuousScaleAnimation& pulse = play.gameObject().AddComponent<ContinuousScaleAnimation>();
    pulse.scaleFactor = 0.06f;
    pulse.speed = 4;

    // Offered when a customer's tattoos were kept from an earlier visit: on the floor between
    // the privacy button and the coins, where it covers neither the Play disc nor the chair
    // and the cart of the room; the longest name still fits clear of the pill's ends.
    Button& resume = kit::Button(root, "ButtonContinue", "boot/button_ok", {-42, -570}, camera, "btnContinueClick", {},
                                 {360, 96});
    // The text is a stand-by; HomeScene::ShowContinue writes the customer's name into it, or hides
    // the button when none is kept.
    home.ContinueLabel = kit::Label(resume.transform(), "Label", "Continue", {0, 6}, {304, 70}, 28, kit::palette::Cream,
                                    TextAnchor::MiddleCenter, true);
    home.ButtonContinue = resume.gameObject();

    // The four round buttons stand 160 apart and are 128 wide, which leaves gaps of 32.
    SoundButton(root, {-240, -430}, kRoundButton, camera, home.SoundOff);
    Button& rate = RoundButton(root, "ButtonRate", "ui/icon_star", {-80, -430}, kRoundButton, camera, "btnRateClick");
    // Kept so that HomeScene::Start can hide the button once the rating is settled.
    home.ButtonRate = rate.gameObject();
    RoundButton(root, "ButtonGallery", "ui/icon_gallery", {80, -430}, kRoundButton, camera, "btnGalleryClick");
    RoundButton(root, "ButtonMoreGames", "ui/icon_more_games", {240, -430}, kRoundButton, camera,
                "ButtonMoreGamesClicked");
    BuildPrivacyOptionsButton(root, -290, -570);
    BuildCoinCounter(root, {250, -570});
    // The top of the home screen is free: a banner fits there.
    BuildBannerTrigger(root);

    MenuManager& menus = BuildMenuManager(canvas);
    home.menuManager = menus;
    Transform& popUps = BuildPopUps(root);
    home.PupUpRate = BuildRatePopup(popUps);
    home.PupUpMoreGames = BuildMoreGamesPopup(popUps, canvas.gameObject());
    BuildMessagePopup(popUps, canvas.gameObject());
    BuildDailyRewardPopup(popUps);
    // Takes the canvas, not the menu manager itself, because the gallery opens its popups by
    // messages to that object.
    home.gallery = BuildGallery(root, popUps, canvas.gameObject());

    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}

void BuildSelectModelScene() {
    SceneObject& camera = kit::MainCamera();
    SelectModel& screen = camera.AddComponent<SelectModel>();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Background", "ui/select_background");
    Image& banner = kit::Image(root, "TitleBanner", "ui/title_banner", {0, 420});
    kit::Label(banner.transform(), "Title", "Pick a client", {0, 12}, {460, 100}, 56, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);

    // The carousel's own rect takes the drags between and beside the panels.
    RectTransform& area = kit::Rect(root, "Carousel", {0, -40}, {720, 660});
    // Invisible, but it gives the area a surface for touches; the Carousel on the same object
    // handles the drags.
    area.gameObject().AddComponent<Image>().color = Color::clear();
    Carousel& carousel = area.gameObject().AddComponent<Carousel>();
    // Parent of the panels, so moving this one rect moves the whole row.
    RectTransform& content = kit::Rect(area, "ContentHolder", {0, 0}, {0, 0});
    carousel.ContentHolder = content;
    // Added in model order, because the carousel takes the index in ItemPanels as the model
    // number. The count matches the four names in kCustomerNames.
    for (int model = 0; model < 4; ++model) carousel.ItemPanels.emplace_back(CustomerPanel(content, model, area.gameObject()));
    carousel.FrameSelected = AssetDatabase::LoadSprite("customers/panel_frame_selected");
    // Bare objects outside the canvas; Carousel::Start places them at the screen's edges.
    carousel.LimitLeft = SceneObject::Create("LimitLeft").transform();
    carousel.LimitRight = SceneObject::Create("LimitRight").transform();

    // The arrows send to the carousel's object, while the buttons at the top of the screen send to
    // the camera.
    Button& prev = RoundButton(root, "ButtonPrev", "ui/icon_arrow_left", {-250, -470}, kRoundButton, area.gameObject(),
                               "btnPrevious");
    Button& next = RoundButton(root, "ButtonNext", "ui/icon_arrow_right", {250, -470}, kRoundButton, area.gameObject(),
                               "btnNext");
    // The carousel needs both buttons to disable them at the ends of the row.
    carousel.Prev = prev;
    carousel.Next = next;
    kit::Label(root, "Hint", "Swipe, then tap your client", {0, -470}, {300, 90}, 26, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);

    RoundButton(root, "ButtonHome", "ui/icon_home", {-280, 570}, kSmallRoundButton, camera, "btnHomeClicked");
    SoundButton(root, {150, 570}, kSmallRoundButton, camera, screen.SoundOff);
    RoundButton(root, "ButtonMoreGames", "ui/icon_more_games", {280, 570}, kSmallRoundButton, camera,
                "ButtonMoreGamesClicked");

    MenuManager& menus = BuildMenuManager(canvas);
    screen.menuManager = menus;
    Transform& popUps = BuildPopUps(root);
    screen.PupUpMoreGames = BuildMoreGamesPopup(popUps, canvas.gameObject());

    canvas.gameObject().AddComponent<BlockClicks>();
    // Carousel::Start looks up "BlockAll" and "EventSystem" by name, so both have to be in the
    // scene by then.
    kit::BlockAll(canvas);
    kit::EventSystem();
}
