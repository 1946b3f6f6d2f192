#include "game/ads/AdsSceneBuilder.h"
#include "game/location/LocationSceneBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/SceneKit.h"
#include "game/kit/ShortNote.h"
#include "game/location/PictureSaver.h"
#include "game/location/PlacePicture.h"
#include "game/location/SelectLocation.h"
#include "game/location/TattooPicture.h"
#include "game/popup/PopupSceneBuilder.h"
#include "game/salon/SalonLook.h"
#include "game/state/BlockClicks.h"
#include "game/state/CustomerLook.h"
#include "game/state/GameData.h"
#include "game/state/StateSceneBuilder.h"

using namespace engine;

namespace {

constexpr const char* kPlaceNames[4] = {"Forearm", "Shoulder blade", "Calf", "Chest"};
// Indexed by the same 0 or 1 as BodySpot::side.
constexpr const char* kSideArt[2] = {"front", "back"};

// The salon shows a tattoo of this many canvas units at scale 1; the place pictures are
// cut from its view of the place around the tattoo, at full size on the finished picture
// and at half size on the place cards.
constexpr float kSalonTattooSide = 256;
// A card draws its picture at half size, so the tattoo on it has to shrink by the same share to
// keep its place and proportion on the skin.
constexpr float kCardPictureShare = 0.5f;

// How each place's salon view lies on a whole-body view, by sex: the body point (canvas
// units from the figure's centre) where the salon screen's centre falls, body units per
// salon unit, and the turn of the salon's view on the body (the forearm is shown hand up
// in the salon and hangs hand down on the body). A tattoo goes where its stencil spot
// falls, so it sits on the body where it was made. The front shows the forearm and the
// chest, the back the shoulder blade and the calf.
struct BodyView {
    Vector2 centre;
    float scale;
    float turn;  // degrees
    // Of the tattoo image at the tattoo's scale 1: larger than the figure's scale would
    // make it (as far as the body part's width allows), so that a design reads on a
    // whole-body view.
    float size;
};
struct BodyPlace {
    int side;  // 0 front, 1 back
    BodyView woman, man;
};
constexpr BodyPlace kBodyPlaces[4] = {
    {0, {{-114, 5}, 0.2f, 180, 40}, {{-121, 9}, 0.2f, 180, 40}},       // forearm
    {1, {{0, 200}, 0.24f, 0, 76}, {{0, 215}, 0.24f, 0, 76}},          // shoulder blade
    {1, {{-34, -266}, 0.294f, 0, 58}, {{-39, -266}, 0.294f, 0, 58}},  // calf
    {0, {{0, 222}, 0.24f, 0, 72}, {{0, 200}, 0.123f, 0, 60}},         // chest
};

}  // namespace

Vector2 BodySpotOf(bool bMan, int place) {
    const BodyView& view = bMan ? kBodyPlaces[place - 1].man : kBodyPlaces[place - 1].woman;
    const int index = bMan ? salon::kManPlaces[place - 1] : salon::kWomanPlaces[place - 1];
    const Vector2 spot = salon::kPlaces[index].stencilPosition * view.scale;
    const float turn = view.turn * 0.017453292f;
    const float c = std::cos(turn), s = std::sin(turn);
    return view.centre + Vector2{spot.x * c - spot.y * s, spot.x * s + spot.y * c};
}

namespace {

// The place pictures, customer m's place i + 1 at m × 4 + i: the chosen customer's, each
// the salon's own view of the place cut at full size around its stencil spot (the others'
// are made when they are chosen).
std::array<std::shared_ptr<Sprite>, 16> PlacePictures() {
    std::array<std::shared_ptr<Sprite>, 16> sprites;
    const int m = std::clamp(GameData::selectedModel, 0, 3);
    for (int i = 0; i < 4; ++i) sprites[m * 4 + i] = PlacePicture::Of(m, i + 1);
    return sprites;
}

// Art that takes no clicks. Icons, tapes and chips lie over button faces, and would otherwise
// catch the press meant for the button below.
Image& Decor(Transform& parent, std::string name, std::string_view sprite, Vector2 position, Vector2 size = {}) {
    Image& image = kit::Image(parent, std::move(name), sprite, position, size);
    image.raycastTarget = false;
    return image;
}

RawImage& TattooImage(Transform& parent, std::string name, Vector2 position, float side) {
    RectTransform& rect = kit::Rect(parent, std::move(name), position, {side, side});
    RawImage& image = rect.gameObject().AddComponent<RawImage>();
    image.raycastTarget = false;
    image.color = Color::clear();  // nothing shows until a finished tattoo is laid on it
    return image;
}

// A round button with an icon on its face.
Button& RoundButton(Transform& parent, std::string name, std::string_view icon, Vector2 position, SceneObject& target,
                    std::string method, float side = 120) {
    Button& button = kit::Button(parent, std::move(name), "ui/button_round", position, target, std::move(method), {},
                                 {side, side});
    // The icon's measures are given for a button 140 wide and scaled from there. At the default
    // side of 120, k is about 0.86, so the icon is about 62 units wide and sits about 7.7 above
    // the centre.
    const float k = side / 140;
    Decor(button.transform(), "Icon", icon, {0, 9 * k}, {72 * k, 72 * k});
    return button;
}

// A pill button with its label on the face (the face is the top 88 of its 110 units).
Button& PillButton(Transform& parent, std::string name, std::string_view sprite, std::string label, Vector2 position,
                   SceneObject& target, std::string method, float width = 300, int fontSize = 44) {
    Button& button = kit::Button(parent, std::move(name), sprite, position, target, std::move(method));
    kit::Label(button.transform(), "Label", std::move(label), {0, 11}, {width - 56, 70}, fontSize, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    return button;
}

Image& Header(Transform& root, std::string title) {
    Image& banner = Decor(root, "Banner", "ui/title_banner", {0, 560}, {420, 131});
    kit::Label(banner.transform(), "Title", std::move(title), {0, 8}, {300, 64}, 38, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    return banner;
}

// A little burst of sparkles around a card, shown while it plays "selected".
void Sparkles(Transform& parent, Vector2 halfSize) {
    RectTransform& group = kit::Rect(parent, "Sparkles", {0, 0}, halfSize * 2);
    // The group keeps the burst from blocking the card under it, and is also what the "Checked"
    // clip fades through its GroupAlpha track.
    group.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Decor(group, "Sparkle0", "location/sparkle", {-halfSize.x, halfSize.y * 0.7f}, {56, 56});
    Decor(group, "Sparkle1", "location/sparkle", {halfSize.x, halfSize.y * 0.2f}, {44, 44});
    Decor(group, "Sparkle2", "location/sparkle", {-halfSize.x * 0.7f, -halfSize.y}, {40, 40});
    // Built switched off; the Active tracks of the clips below switch it on when their moment
    // comes.
    group.gameObject().SetActive(false);
}

// "selected": the card jumps and sparkles as the player moves on.
std::shared_ptr<AnimatorController> PanelController() {
    // Paths start at the object holding the Animator, here the card's panel: "" is the panel
    // itself and "Frame/Sparkles" the burst below its frame. PlaceCard has to keep those names,
    // whichever kind of frame it makes.
    auto idle = AnimationClip::Create("Idle", 0.1f);
    idle->Scale("", {{0, {1, 1, 1}}});
    auto selected = AnimationClip::Create("selected", 0.6f);
    selected->Scale("", {{0, {1, 1, 1}}, {0.12f, {1.08f, 1.08f, 1}}, {0.3f, {0.96f, 0.96f, 1}}, {0.45f, {1, 1, 1}}})
        .Active("Frame/Sparkles", {{0, true}})
        .Scale("Frame/Sparkles", {{0, {0.6f, 0.6f, 1}}, {0.3f, {1.15f, 1.15f, 1}}, {0.6f, {1, 1, 1}}});
    return AnimatorControllerBuilder().State("Idle", idle).State("selected", selected).Build();
}

// "Checked": the stamp lands on the picture with a spin and a bounce, sparkles flying off.
std::shared_ptr<AnimatorController> CheckController() {
    // Here the paths start at the "Check" object, so "Stamp" and "Sparkles" are its direct
    // children. "Hidden" holds the stamp at scale 0 instead of deactivating it, so "Checked" can
    // grow it from there without an Active track.
    auto hidden = AnimationClip::Create("Hidden", 0.1f);
    hidden->Scale("Stamp", {{0, {0, 0, 1}}}).Active("Sparkles", {{0, false}});
    auto checked = AnimationClip::Create("Checked", 0.7f);
    // Scale and spin end together at 0.5 s: the stamp overshoots to 1.3, dips to 0.9 and settles
    // at 1 while turning from -40 past 0 to 8 and back. The sparkles stay opaque up to 0.4 s, fade
    // out by 0.7 s and are then switched off.
    checked->Scale("Stamp", {{0, {0, 0, 1}}, {0.2f, {1.3f, 1.3f, 1}}, {0.35f, {0.9f, 0.9f, 1}}, {0.5f, {1, 1, 1}}})
        .RotationZ("Stamp", {{0, -40.f}, {0.35f, 8.f}, {0.5f, 0.f}})
        .Active("Sparkles", {{0, true}, {0.7f, false}})
        .Scale("Sparkles", {{0, {0.3f, 0.3f, 1}}, {0.4f, {1.3f, 1.3f, 1}}, {0.7f, {1.6f, 1.6f, 1}}})
        .GroupAlpha("Sparkles", {{0, 1.f}, {0.4f, 1.f}, {0.7f, 0.f}});
    return AnimatorControllerBuilder().State("Hidden", hidden).State("Checked", checked).Build();
}

// "Celebrate": the showcase's moment once all four places are done: the banner pops and
// sparkles burst out around the customer and fade.
std::shared_ptr<AnimatorController> CelebrationController() {
    auto hidden = AnimationClip::Create("Hidden", 0.1f);
    hidden->Active("Burst", {{0, false}});
    auto celebrate = AnimationClip::Create("Celebrate", 1.4f);
    celebrate->Scale("Banner", {{0, {1, 1, 1}}, {0.15f, {1.18f, 1.18f, 1}}, {0.35f, {0.95f, 0.95f, 1}}, {0.5f, {1, 1, 1}}})
        .Active("Burst", {{0, true}, {1.4f, false}})
        .Scale("Burst", {{0, {0.2f, 0.2f, 1}}, {0.5f, {1.1f, 1.1f, 1}}, {1.4f, {1.3f, 1.3f, 1}}})
        .RotationZ("Burst", {{0, -20.f}, {1.4f, 10.f}})
        .GroupAlpha("Burst", {{0, 1.f}, {0.9f, 1.f}, {1.4f, 0.f}});
    return AnimatorControllerBuilder().State("Hidden", hidden).State("Celebrate", celebrate).Build();
}

// What a place card holds, by child index of its frame: 0 the picture (with the two
// tattoo images), 1 the tape, 2 the caption, 3 the number chip, 4 the done marker,
// 5 the sparkles, 6 the check stamp (finished picture only).
struct CardLook {
    std::string frameSprite;
    Vector2 frameSize;
    float pictureY;    // picture centre, from the frame's centre
    Vector2 pictureSize;
    float tattooSide;  // of the tattoo images at scale 1
    float captionY;
    int captionSize;
};

// The parts of a new card that its scene's controller needs to reach later; the builder copies
// them into the controller's arrays.
struct Card {
    Ref<SceneObject> panel;
    Ref<Image> picture;
    Ref<RawImage> man, woman;
};

Card PlaceCard(Transform& parent, int slot, Vector2 position, const CardLook& look, SceneObject& controller,
               bool bPressable) {
    // Slots count from 0, but the object names, the digit on the chip and the number sent on a
    // click count from 1, so slot 0 is "Panel1".
    RectTransform& panel = kit::Rect(parent, std::string("Panel") + std::to_string(slot + 1), position, look.frameSize);
    panel.gameObject().AddComponent<Animator>().runtimeAnimatorController = PanelController();
    // A pressable card has a button as its frame, otherwise plain art that ignores clicks.
    // kit::Button puts the button on the same object as its face image, so both branches yield an
    // Image named "Frame" and the rest of the card is built the same way.
    Image* frame;
    if (bPressable)
        frame = kit::Button(panel, "Frame", look.frameSprite, {0, 0}, controller, "SelectTattooLocation", slot + 1,
                            look.frameSize)
                    .gameObject()
                    .GetComponent<Image>();
    else
        frame = &Decor(panel, "Frame", look.frameSprite, {0, 0}, look.frameSize);
    // From here on the order of creation sets the child indexes listed above CardLook; a part
    // added in between would shift the ones after it.
    Transform& f = frame->transform();

    Card card;
    card.panel = panel.gameObject();
    // Its sprite is the customer's, set when the scene starts.
    Image& picture = kit::Rect(f, "Picture", {0, look.pictureY}, look.pictureSize).gameObject().AddComponent<Image>();
    picture.raycastTarget = false;
    card.picture = picture;
    // The tattoo images are children of the picture, so they move and scale with it and are
    // included when the picture is captured from its own rect.
    card.woman = TattooImage(picture.transform(), "TattooWoman", {0, 0}, look.tattooSide);
    card.man = TattooImage(picture.transform(), "TattooMan", {0, 0}, look.tattooSide);

    const float top = look.frameSize.y / 2, right = look.frameSize.x / 2;
    Decor(f, "Tape", "location/tape", {0, top - 4});
    kit::Label(f, "Caption", kPlaceNames[slot], {0, look.captionY}, {look.frameSize.x - 40, 50}, look.captionSize,
               kit::palette::Ink, TextAnchor::MiddleCenter, true);
    Image& chip = Decor(f, "Number", "location/number_badge", {-right + 30, top - 30});
    kit::Label(chip.transform(), "Digit", std::to_string(slot + 1), {0, 2}, {50, 50}, 30, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    // Made inactive rather than left out, so it keeps index 4 and the sparkles stay at 5.
    Decor(f, "DoneMarker", "location/done_marker", {right - 30, top - 34}).gameObject().SetActive(false);
    // Half the picture's size puts the sparkles at the picture's measures rather than the frame's:
    // a 264 × 300 picture gives (132, 150), with the first one at (-132, 105) from the frame's
    // centre.
    Sparkles(f, look.pictureSize * 0.5f);
    return card;
}

// Starts a scene and returns its canvas. The camera object comes back through the parameter
// because the callers put their controller on it and aim the buttons at it. The background is
// added first, so everything added later is drawn over it.
SceneObject& Screen(SceneObject*& camera) {
    camera = &kit::MainCamera();
    BuildTransitionCover();
    Canvas& canvas = kit::MainCanvas();
    kit::FullScreenImage(canvas.transform(), "Background", "location/background").raycastTarget = false;
    return canvas.gameObject();
}

// Has to be the last call of a build: a button added to the canvas afterwards would lie above the
// blocking layer and still take clicks while the layer blocks.
void FinishScreen(SceneObject& canvas) {
    canvas.AddComponent<BlockClicks>();
    kit::BlockAll(*canvas.GetComponent<Canvas>());
    kit::EventSystem();
}

// A whole-body view: the customers' drawings of that side, then the tattoo images.
CanvasGroup& BodySide(Transform& showcase, bool bMan, int side, std::array<Ref<RawImage>, 4>& tattoos) {
    RectTransform& rect = kit::Rect(showcase, std::string(bMan ? "Man" : "Woman") + (side ? "Back" : "Front"),
                                    {0, -30}, {380, 980});
    CanvasGroup& group = rect.gameObject().AddComponent<CanvasGroup>();
    CustomerLook& look = rect.gameObject().AddComponent<CustomerLook>();
    for (int m = bMan ? 1 : 0; m < 4; m += 2) {
        Image& figure = Decor(rect, "Customer" + std::to_string(m),
                              "location/body/customer" + std::to_string(m) + "_" + kSideArt[side], {0, 0});
        figure.gameObject().SetActive(false);
        look.Looks[m] = figure.gameObject();
    }
    for (int slot = 0; slot < 4; ++slot) {
        const BodyPlace& place = kBodyPlaces[slot];
        if (place.side != side) continue;
        const BodyView& view = bMan ? place.man : place.woman;
        // The turn goes on a holder, so the tattoo keeps the rotation it was made with.
        RectTransform& turn = kit::Rect(rect, std::string("Place") + std::to_string(slot + 1), BodySpotOf(bMan, slot + 1),
                                        {view.size, view.size});
        turn.SetLocalEulerAngles({0, 0, view.turn});
        RawImage& tattoo = TattooImage(turn, std::string("Tattoo") + std::to_string(slot + 1), {0, 0}, view.size);
        tattoo.gameObject().SetActive(false);
        tattoos[slot] = tattoo;
    }
    // On the floor at the left, clear of the Next customer and flip buttons.
    kit::Label(rect, "SideName", side ? "BACK" : "FRONT", {-285, -490}, {150, 50}, 30, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);
    return group;
}

}  // namespace

std::vector<std::string> LocationSceneArt() {
    std::vector<std::string> art = {"location/background", "location/frame", "location/frame_selected",
                                    "location/frame_large", "location/done_marker", "location/check_stamp",
                                    "location/sparkle", "location/tape", "location/number_badge", "location/note",
                                    "location/icon_home", "location/icon_more_games", "location/icon_flip", "location/button_wide",
                                    "ui/title_banner", "ui/button_round", "ui/button_pill", "boot/button_ok"};
    for (int m = 0; m < 4; ++m)
        for (const char* side : kSideArt) art.push_back("location/body/customer" + std::to_string(m) + "_" + side);
    return art;
}

void BuildSelectPlaceScene() {
    SceneObject* camera = nullptr;
    SceneObject& canvas = Screen(camera);
    Transform& root = canvas.transform();
    SelectLocation& select = camera->AddComponent<SelectLocation>();
    select.FrameSelected = AssetDatabase::LoadSprite("location/frame_selected");
    select.NormalFrame = AssetDatabase::LoadSprite("location/frame");
    select.locationModels = PlacePictures();

    Header(root, "Pick a place");
    const CardLook look{"location/frame", {300, 388}, 26, {264, 300},
                        kSalonTattooSide * kCardPictureShare / SelectLocation::kThumbnailScale, -153, 28};
    constexpr Vector2 kCardAt[4] = {{-166, 245}, {166, 245}, {-166, -165}, {166, -165}};
    for (int slot = 0; slot < 4; ++slot) {
        Card card = PlaceCard(root, slot, kCardAt[slot], look, *camera, true);
        select.Panels[slot] = card.panel;
        select.Tattoos[slot] = card.picture;
        select.TattoosMan[slot] = card.man;
        select.TattoosWoman[slot] = card.woman;
    }
    // On the floor until a place is chosen; the Next button then covers it.
    kit::Label(root, "Hint", "Tap a place", {0, -440}, {280, 60}, 34, kit::palette::Cream, TextAnchor::MiddleCenter, true);
    select.ButtonNext = PillButton(root, "ButtonNext", "boot/button_ok", "Next", {0, -450}, *camera, "ButtonNextClicked")
                            .gameObject();

    RectTransform& showcase = kit::Stretch(root, "Showcase");
    kit::FullScreenImage(showcase, "Background", "location/background").raycastTarget = false;
    select.bodySides[0] = BodySide(showcase, true, 0, select.TattoosMan2);
    select.bodySides[1] = BodySide(showcase, true, 1, select.TattoosMan2);
    select.bodySides[2] = BodySide(showcase, false, 0, select.TattoosWoman2);
    select.bodySides[3] = BodySide(showcase, false, 1, select.TattoosWoman2);
    RectTransform& burst = kit::Rect(showcase, "Burst", {0, 40}, {560, 900});
    burst.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
    // x, y and size of each sparkle around the customer.
    constexpr Vector3 kSparkles[] = {{-250, 330, 96}, {240, 380, 80}, {-210, 60, 64}, {260, 110, 90},
                                     {-265, -240, 76}, {235, -290, 64}, {-150, 380, 60}, {120, -400, 72},
                                     {150, 250, 50}, {-40, -430, 56}, {270, -60, 48}, {-270, 200, 52}};
    for (size_t i = 0; i < std::size(kSparkles); ++i)
        Decor(burst, "Sparkle" + std::to_string(i), "location/sparkle", {kSparkles[i].x, kSparkles[i].y},
              {kSparkles[i].z, kSparkles[i].z});
    burst.gameObject().SetActive(false);
    Header(showcase, "All done!");
    Animator& celebration = showcase.gameObject().AddComponent<Animator>();
    celebration.runtimeAnimatorController = CelebrationController();
    select.celebration = celebration;
    PillButton(showcase, "ButtonNextCustomer", "location/button_wide", "Next customer", {-10, -520}, *camera,
               "ButtonNextCustomerClicked", 360, 36);
    select.Panels[4] = showcase.gameObject();

    RoundButton(root, "ButtonHome", "location/icon_home", {-286, 562}, *camera, "ButtonHomeClicked");
    select.ButtonFlipModel =
        RoundButton(root, "ButtonFlip", "location/icon_flip", {262, -520}, *camera, "ButtonChangeSideClicked", 140)
            .gameObject();
    FinishScreen(canvas);
}

void BuildTattooPictureScene() {
    SceneObject* camera = nullptr;
    SceneObject& canvas = Screen(camera);
    Transform& root = canvas.transform();
    TattooPicture& picture = camera->AddComponent<TattooPicture>();
    // The interstitial comes after a finished picture, as the player leaves it.
    picture.interstitialAfterPicture = BuildInterstitialTrigger(camera->transform(), false);
    PictureSaver& saver = camera->AddComponent<PictureSaver>();
    picture.locationModels = PlacePictures();

    Header(root, "Fresh ink!");
    const CardLook look{"location/frame_large", {568, 712}, 36, PlacePicture::kSize, kSalonTattooSide / TattooPicture::kPictureScale,
                        -304, 34};
    for (int slot = 0; slot < 4; ++slot) {
        Card card = PlaceCard(root, slot, {0, 70}, look, *camera, false);
        picture.Panels[slot] = card.panel;
        picture.Tattoos[slot] = card.picture;
        picture.TattoosMan[slot] = card.man;
        picture.TattoosWoman[slot] = card.woman;
        saver.Pictures[slot] = card.picture->gameObject().transformAs<RectTransform>();

        Transform& frame = *card.picture->transform().parent();
        RectTransform& check = kit::Rect(frame, "Check", {214, 286}, {170, 178});
        Decor(check, "Stamp", "location/check_stamp", {0, 0}).transform().localScale = {0, 0, 1};
        Sparkles(check, {110, 110});
        check.gameObject().AddComponent<Animator>().runtimeAnimatorController = CheckController();
    }

    // Wide enough for where the picture went: "Saved to Pictures/Ink Parlour".
    saver.Note = kit::Note(root, {0, -370}, {560, 96});

    PillButton(root, "ButtonSave", "ui/button_pill", "Save", {-166, -500}, *camera, "ButtonSaveClicked");
    PillButton(root, "ButtonNext", "boot/button_ok", "Next", {166, -500}, *camera, "ButtonNextClicked");
    RoundButton(root, "ButtonHome", "location/icon_home", {-286, 562}, *camera, "ButtonHomeClicked");
    RoundButton(root, "ButtonMoreGames", "location/icon_more_games", {286, 562}, *camera, "ButtonMoreGamesClicked");
    // The screen's menu manager and its more-games popup are added where the menus are built.
    picture.menuManager = canvas;
    BuildPopUps(root);
    FinishScreen(canvas);
}
