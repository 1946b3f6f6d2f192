#include "game/salon/SalonSceneBuilder.h"

#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/SceneObject.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/coins/CoinsSceneBuilder.h"
#include "game/kit/InstructionLine.h"
#include "game/kit/PlayerText.h"
#include "game/kit/SceneKit.h"
#include "game/popup/PopupSceneBuilder.h"
#include "game/salon/ApplyStencil.h"
#include "game/salon/Cotton_RemoveTattoo.h"
#include "game/salon/DecorationsMenuScript.h"
#include "game/salon/InkMenuScript.h"
#include "game/salon/SalonAnimationEvents.h"
#include "game/salon/SalonGuide.h"
#include "game/salon/SalonLook.h"
#include "game/salon/TattooMachine.h"
#include "game/salon/TattooRemoval.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/salon/LaserLeftovers.h"
#include "game/salon/TraceLeftovers.h"
#include "game/salon/UnlockQuestion.h"
#include "game/state/BlockClicks.h"
#include "game/state/CustomerLook.h"
#include "game/state/StateSceneBuilder.h"
#include "game/widgets/ContinuousScaleAnimation.h"
#include "game/widgets/ProgressBar.h"
#include "paint/Tintoro.h"

using namespace engine;

namespace {

// Side of the square the tattoo lives in. The holder, painted canvas, stencil and blood layer all
// use it, and the paint texture has the same number of pixels, so one layout unit inside the
// holder equals one texel. Change it here only, or those layers stop lining up.
constexpr float kDesignSide = 256;

// A strip slides up from below the screen when its "bShow" is set, and back down.
std::shared_ptr<AnimatorController> SlideController(Vector2 shown) {
    // The strip rests 420 units under its shown place: one shown at y = -535 waits at -955.
    const Vector2 hidden{shown.x, shown.y - 420};
    auto out = AnimationClip::Create("Hidden", 0.1f);
    out->AnchoredPosition("", {{0, hidden}});
    auto show = AnimationClip::Create("Show", 0.35f);
    // Overshoots before settling: for a strip shown at -535 it reaches -521 at 0.25 s and drops
    // back to -535 at 0.35 s. The last key has to equal the first key of "Hide", or the strip
    // would jump when it leaves.
    show->AnchoredPosition("", {{0, hidden}, {0.25f, {shown.x, shown.y + 14}}, {0.35f, shown}});
    auto hide = AnimationClip::Create("Hide", 0.25f);
    hide->AnchoredPosition("", {{0, shown}, {0.25f, hidden}});
    // Nothing leads from "Hidden" to "Hide", so a strip that was never shown does not play the
    // leaving clip while "bShow" is false. After "Hide" it stays in that state at the hidden
    // position, which is why "Hide" has its own way back to "Show".
    return AnimatorControllerBuilder()
        .Bool("bShow")
        .State("Hidden", out)
        .State("Show", show)
        .State("Hide", hide)
        .Transition("Hidden", "Show").When("bShow", true)
        .Transition("Hide", "Show").When("bShow", true)
        .Transition("Show", "Hide").When("bShow", false)
        .Build();
}

// The tutorial hand: hidden, rubbing the paper on, or drawing the peel from the corner.
std::shared_ptr<AnimatorController> HandController() {
    // The clips switch the child "Hand", not the object that carries the Animator. The animator's
    // own object therefore stays active and can start another clip, and each of the visible clips
    // turns the hand on again in its first key.
    auto hidden = AnimationClip::Create("default", 0.1f);
    hidden->Active("Hand", {{0, false}});
    // Two strokes across and back in 1.2 s, with the hand slightly smaller while it presses. The
    // first and last keys are equal so that the loop has no visible seam.
    auto rub = AnimationClip::Create("HandPointerApplyStencil", 1.2f);
    rub->Active("Hand", {{0, true}})
        .AnchoredPosition("Hand", {{0, {-50, 10}}, {0.3f, {50, -10}}, {0.6f, {-50, 10}}, {0.9f, {50, -10}}, {1.2f, {-50, 10}}})
        .Scale("Hand", {{0, {1, 1, 1}}, {0.15f, {0.92f, 0.92f, 1}}, {1.05f, {0.92f, 0.92f, 1}}, {1.2f, {1, 1, 1}}});
    // The hand presses first (smaller by 0.2 s, still until 0.25 s), then draws up and left to
    // (-150, 150). It has faded out fully by 1.4 s, so the loop's jump back to the corner is not
    // seen.
    auto peel = AnimationClip::Create("HandPointerPeelOffStencil", 1.4f);
    peel->Active("Hand", {{0, true}})
        .AnchoredPosition("Hand", {{0, {0, 0}}, {0.25f, {0, 0}}, {1.1f, {-150, 150}}, {1.4f, {-150, 150}}})
        .Scale("Hand", {{0, {1, 1, 1}}, {0.2f, {0.9f, 0.9f, 1}}, {1.1f, {0.9f, 0.9f, 1}}, {1.3f, {1, 1, 1}}})
        .GraphicColor("Hand", {{0, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 1}}, {1.4f, {1, 1, 1, 0}}});
    auto point = AnimationClip::Create("HandPointer", 0.8f);
    point->Active("Hand", {{0, true}})
        .AnchoredPosition("Hand", {{0, {0, 0}}, {0.4f, {0, -24}}, {0.8f, {0, 0}}})
        .Scale("Hand", {{0, {1, 1, 1}}, {0.4f, {0.9f, 0.9f, 1}}, {0.8f, {1, 1, 1}}});
    // Round and round over the tattoo, as the pads wipe.
    auto circle = AnimationClip::Create("Circle", 1.2f);
    // Eight steps of 0.15 s round an ellipse of half-axes 60 and 45. The diagonal points are those
    // times 0.707: 60 gives 42 and 45 gives 32. The ninth key repeats the first to close the turn.
    circle->Active("Hand", {{0, true}})
        .AnchoredPosition("Hand", {{0, {60, 0}},
                                   {0.15f, {42, 32}},
                                   {0.3f, {0, 45}},
                                   {0.45f, {-42, 32}},
                                   {0.6f, {-60, 0}},
                                   {0.75f, {-42, -32}},
                                   {0.9f, {0, -45}},
                                   {1.05f, {42, -32}},
                                   {1.2f, {60, 0}}});
    // There are no transitions here: a state has to be started by its name, so renaming one means
    // changing the code that plays it.
    return AnimatorControllerBuilder()
        .State("default", hidden)
        .State("HandPointerApplyStencil", rub).Loop()
        .State("HandPointerPeelOffStencil", peel).Loop()
        .State("HandPointer", point).Loop()
        .State("Circle", circle).Loop()
        .Build();
}

// The stencil paper: lying flat, its corner lifting to invite the peel, and the peel
// itself, which the paper's tool scrubs by normalised time: the corner curls back over the
// sheet, then the whole sheet comes away up and to the left.
std::shared_ptr<AnimatorController> PaperController() {
    // The same 0.4 is given to the curl's starting scale in BuildStencil; keep the two equal, or
    // the corner jumps when the first clip takes hold.
    constexpr float kEar = 0.4f;  // the curl's size as the little dog-ear of the resting paper
    auto flat = AnimationClip::Create("Idle", 0.1f);
    flat->AnchoredPosition("Sheet", {{0, {0, 0}}}).RotationZ("Sheet", {{0, 0.f}}).Scale("Sheet/Curl", {{0, {kEar, kEar, 1}}});
    auto wait = AnimationClip::Create("WaitToPeel", 1.0f);
    // A gentle invitation: the curl swells from 0.4 to 0.56 while the sheet tilts by one degree,
    // and both return by 1.0 s so that the loop is smooth.
    wait->Scale("Sheet/Curl", {{0, {kEar, kEar, 1}}, {0.5f, {0.56f, 0.56f, 1}}, {1.0f, {kEar, kEar, 1}}})
        .RotationZ("Sheet", {{0, 0.f}, {0.5f, 1.f}, {1.0f, 0.f}});
    // Being one second long, the clip has key times that are also its normalised times. A peel
    // scrubbed to 0.4 has the corner curled to 1.45 with the sheet moved only to (-18, 16); the
    // large move to (-520, 640) belongs to the rest.
    auto peel = AnimationClip::Create("PeelPaper", 1.0f);
    // The curl is a separate image with a colour of its own, so its fade from 0.7 to 1.0 is keyed
    // beside the sheet's. Without it the corner would not follow the sheet's fade.
    peel->Scale("Sheet/Curl", {{0, {kEar, kEar, 1}}, {0.4f, {1.45f, 1.45f, 1}}, {1.0f, {1.6f, 1.6f, 1}}})
        .AnchoredPosition("Sheet", {{0, {0, 0}}, {0.4f, {-18, 16}}, {1.0f, {-520, 640}}})
        .RotationZ("Sheet", {{0, 0.f}, {0.4f, 3.f}, {1.0f, 40.f}})
        .Scale("Sheet", {{0, {1, 1, 1}}, {0.4f, {1, 1, 1}}, {1.0f, {0.7f, 0.55f, 1}}})
        .GraphicColor("Sheet", {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}})
        .GraphicColor("Sheet/Curl", {{0, {1, 1, 1, 1}}, {0.7f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}});
    return AnimatorControllerBuilder()
        .State("Idle", flat)
        .State("WaitToPeel", wait).Loop()
        .State("PeelPaper", peel)
        .Build();
}

// For decoration only: with raycastTarget off, a press goes through the picture to the button or
// drag area it is drawn on. Callers that want touches on the art itself use kit::Image instead.
Image& Picture(Transform& parent, std::string name, const std::string& sprite, Vector2 position, Vector2 size = {}) {
    Image& image = kit::Image(parent, std::move(name), sprite, position, size);
    image.raycastTarget = false;
    return image;
}

// Backgrounds of the eight body places, each a tinted skin with the clothes of the two
// customers of its sex, of which the chosen customer's show.
void BuildPlaces(Transform& canvas, TattooSalonGameplay& gameplay) {
    RectTransform& places = kit::Stretch(canvas, "Places");
    for (int index = 0; index < salon::kLocations; ++index) {
        const salon::Place& place = salon::kPlaces[index];
        Image& skin = kit::FullScreenImage(places, std::string("Place") + std::to_string(index), salon::SkinArt(index));
        skin.raycastTarget = false;
        CustomerLook& look = skin.gameObject().AddComponent<CustomerLook>();
        for (int customer = salon::IsManPlace(index) ? 1 : 0; customer < 4; customer += 2) {
            Image& clothes = kit::FullScreenImage(skin.transform(), "Clothes" + std::to_string(customer),
                                                  salon::ClothesArt(index, customer));
            clothes.raycastTarget = false;
            clothes.gameObject().SetActive(false);
            look.Looks[customer] = clothes.gameObject();
        }
        SalonLayout& layout = gameplay.layout;
        layout.tattooLocationBG.push_back(skin.gameObject());
        layout.tattooStencilPostitons.push_back(place.stencilPosition);
        layout.tattooStencilScale.push_back(place.stencilScale);
        layout.tattooStencilRotations.push_back(place.stencilRotation);
    }
    for (const Color& tint : salon::kSkinTints) gameplay.layout.modelColor.push_back(tint);
}

// The holder that fades in with the stencil: the painted canvas, the stencil, the paper.
void BuildStencil(Transform& canvas, TattooSalonGameplay& gameplay) {
    RectTransform& holderRect = kit::Rect(canvas, "StencilHolder", {0, 0}, {kDesignSide, kDesignSide});
    gameplay.stencilHolder = holderRect.gameObject().AddComponent<CanvasGroup>();

    // The painting engine's canvas; it shows its surface through the RawImage and takes
    // the paint ray on the quad it builds over its rect.
    RectTransform& paintRect = kit::Rect(holderRect, "PaintCanvas", {0, 0}, {kDesignSide, kDesignSide});
    SceneObject& paintObj = paintRect.gameObject();
    paintObj.AddComponent<MeshRenderer>().material = Material::Create("TattooCanvas", {"_MainTex", "_MaskTex"});
    paintObj.AddComponent<RawImage>().raycastTarget = false;
    Tintoro::Tintoro& paint = paintObj.AddComponent<Tintoro::Tintoro>();
    paint.createCanvasMesh = true;
    paint.tex = Texture2D::Create(static_cast<int>(kDesignSide), static_cast<int>(kDesignSide));
    gameplay.paintEngine = paint;

    RectTransform& stencilRect = kit::Rect(holderRect, "Stencil", {0, 0}, {kDesignSide, kDesignSide});
    RawImage& stencil = stencilRect.gameObject().AddComponent<RawImage>();
    stencil.color = salon::kStencilTint;
    gameplay.stencil = stencil;

    RectTransform& fluidRect = kit::Rect(holderRect, "TattooRemoveFluid", {0, 0}, {380, 380});
    Image& fluid = fluidRect.gameObject().AddComponent<Image>();
    fluid.sprite = AssetDatabase::LoadSprite("salon/remove_fluid");
    fluid.raycastTarget = false;
    // Shown by the fluid cotton's first drag, it grows opaque as the pad works.
    fluid.color = {1, 1, 1, 0};
    fluid.SetEnabled(false);
    gameplay.TattooRemoveFluid = fluidRect;

    // The paper takes the rubbing and the peel; the sheet inside is what the peel moves.
    RectTransform& paperRect = kit::Rect(holderRect, "StencilPaper", {0, 0}, {340, 450});
    Image& sheet = kit::Image(paperRect, "Sheet", "salon/stencil_paper", {0, 0});
    sheet.raycastTarget = false;
    // The corner's curl, pinned at the sheet's lower right corner; it grows as the peel lifts it.
    constexpr Vector2 kCurlPin{158, -213};
    constexpr float kCurlSide = 200 * 0.4f;  // the art's side at the resting dog-ear's scale
    Image& curl = Picture(sheet.transform(), "Curl", "salon/peel_curl", kCurlPin);
    curl.rectTransform()->SetPivot({1, 0});
    curl.rectTransform()->SetAnchoredPosition(kCurlPin);
    curl.transform().localScale = {0.4f, 0.4f, 1};
    paperRect.gameObject().AddComponent<Image>().color = Color::clear();  // the touch area
    Animator& paper = paperRect.gameObject().AddComponent<Animator>();
    paper.runtimeAnimatorController = PaperController();
    gameplay.animStencilPaper = paper;
    RectTransform& press = kit::Rect(paperRect, "PressPoint", {0, 0}, {1, 1});
    // The peel starts where the curl is drawn: its middle, at rest.
    RectTransform& corner = kit::Rect(paperRect, "PeelCorner", kCurlPin + Vector2{-kCurlSide, kCurlSide} * 0.5f, {1, 1});
    gameplay.TutorialPositions = {press, corner};
    ApplyStencil& pressing = paperRect.gameObject().AddComponent<ApplyStencil>();
    pressing.gameplay = gameplay;
    pressing.animStencilPaper = paper;
    pressing.peelCorner = corner;
}

// A strip of item buttons in a scroll view between two end caps, each with its arrow: the
// buttons slide under the caps, never under the arrows.
struct Strip {
    // Borrowed pointers to parts that live in the scene; the struct lets the callers add their own
    // menu script and buttons to a strip built in common.
    RectTransform* holder;
    RectTransform* content;
    ScrollRect* scroll;
};

constexpr float kStripWidth = 720;
constexpr float kStripCap = 88;
constexpr float kStripWindow = kStripWidth - 2 * kStripCap;

Strip BuildStrip(Transform& menus, const std::string& name, Vector2 shown, int items, float pitch,
                 const std::string& caption) {
    RectTransform& holder = kit::Rect(menus, name, shown, {kStripWidth, 210});
    holder.gameObject().AddComponent<Animator>().runtimeAnimatorController = SlideController(shown);
    Picture(holder, "Panel", "salon/strip_panel", {0, 0});
    Image& chip = Picture(holder, "Caption", "salon/caption_chip", {0, 128});
    kit::Label(chip.transform(), "Text", caption, {0, 3}, {300, 50}, 30, kit::palette::Cream, TextAnchor::MiddleCenter, true);
    // The player's coins beside the prices they may pay here.
    BuildCoinCounter(holder, {254, 128});
    RectTransform& view = kit::Rect(holder, "ScrollView", {0, 0}, {kStripWindow, 200});
    view.gameObject().AddComponent<Image>().color = Color::clear();  // catches the drags between buttons
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    const float width = items * pitch;
    RectTransform& content = kit::Rect(view, "Content", {(width - kStripWindow) / 2, 0}, {width, 200});
    scroll.content = content;
    constexpr float kCapX = (kStripWidth - kStripCap) / 2;
    for (const auto& [side, x, direction] : {std::tuple{"Left", -kCapX, "MoveLeft"}, std::tuple{"Right", kCapX, "MoveRight"}}) {
        // The cap takes the touches on the buttons that slid under it.
        kit::Image(holder, std::string("Cap") + side, std::string("salon/strip_cap_") + (x < 0 ? "left" : "right"), {x, 0});
        Image& face = kit::Image(holder, std::string("Arrow") + side,
                                 std::string("salon/") + (x < 0 ? "arrow_left" : "arrow_right"), {x, 0});
        EventTrigger& trigger = face.gameObject().AddComponent<EventTrigger>();
        trigger.onPointerDown.AddBinding(holder.gameObject(), "ButtonPointerDown", std::string(direction));
        trigger.onPointerUp.AddBinding(holder.gameObject(), "ButtonPointerUp");
    }
    return {&holder, &content, &scroll};
}

// What a strip needs to celebrate an unlock: the padlock with its shackle up and a
// sparkle of its own, drawn over the strip.
void DressForUnlocks(ButtonStripMenu& menu, Transform& holder) {
    menu.lockOpenSprite = AssetDatabase::LoadSprite("salon/lock_badge_open");
    RectTransform& rect = kit::Rect(holder, "UnlockSparkle", {0, 0}, {10, 10});
    ParticleSystem& sparkle = rect.gameObject().AddComponent<ParticleSystem>();
    sparkle.burstCount = 40;
    sparkle.lifetime = {0.5f, 1.0f};
    sparkle.speed = {120, 380};
    sparkle.size = {16, 40};
    sparkle.gravity = 260;
    sparkle.startColor = salon::kUnlockSparkleStart;
    sparkle.endColor = salon::kUnlockSparkleEnd;
    sparkle.bPlayOnAwake = false;
    menu.unlockSparkle = sparkle;
}

float ItemX(int k, float pitch, float contentWidth) { return -contentWidth / 2 + pitch * (k + 0.5f); }

void BuildDesignStrip(Transform& menus, TattooSalonGameplay& gameplay) {
    constexpr float kPitch = 172;
    const Strip strip =
        BuildStrip(menus, "TattooButtonsHolder", {0, -535}, DecorationsMenuScript::kDesigns, kPitch, "Pick a design");
    DecorationsMenuScript& menu = strip.holder->gameObject().AddComponent<DecorationsMenuScript>();
    menu.gameplay = gameplay;
    menu.scrollRect = *strip.scroll;
    menu.DecorationsButtonsHolder = *strip.content;
    const float width = strip.content->sizeDelta().x;
    for (int k = 0; k < DecorationsMenuScript::kDesigns; ++k) {
        const std::string art = salon::DesignArt(k);
        menu.tattoos.push_back(AssetDatabase::LoadSprite(art));
        Button& button = kit::Button(*strip.content, "Design" + std::to_string(k), "salon/design_slot",
                                     {ItemX(k, kPitch, width), 4}, strip.holder->gameObject(), "ButtonSelectDecoration",
                                     k + 1);
        Image& picture = Picture(button.transform(), "Picture", art, {0, 6}, {120, 120});
        picture.preserveAspect = true;
        Picture(button.transform(), "Lock", "salon/lock_badge", {52, -48});
    }
    DressForUnlocks(menu, *strip.holder);
    gameplay.ButtonsHolderAnim = strip.holder->gameObject().GetComponent<Animator>();
}

void BuildInkStrip(Transform& menus, TattooSalonGameplay& gameplay) {
    constexpr float kPitch = 132;
    const Strip strip = BuildStrip(menus, "InkButtonsHolder", {0, -535}, InkMenuScript::kInks, kPitch, "Pick an ink");
    InkMenuScript& menu = strip.holder->gameObject().AddComponent<InkMenuScript>();
    menu.gameplay = gameplay;
    menu.scrollRect = *strip.scroll;
    menu.InkButtonsHolder = *strip.content;
    for (const Color& ink : salon::kInks) menu.InkColors.push_back(ink);
    const float width = strip.content->sizeDelta().x;
    for (int k = 0; k < InkMenuScript::kInks; ++k) {
        Button& button = kit::Button(*strip.content, "Ink" + std::to_string(k), "salon/ink_slot",
                                     {ItemX(k, kPitch, width), 4}, strip.holder->gameObject(), "ButtonSelectDecoration", k + 1);
        Picture(button.transform(), "Swatch", "salon/ink_drop", {0, 4});
        Picture(button.transform(), "Shine", "salon/ink_drop_shine", {0, 4});
        Picture(button.transform(), "Lock", "salon/lock_badge", {40, -40});
    }
    DressForUnlocks(menu, *strip.holder);
    gameplay.InkHolderAnim = strip.holder->gameObject().GetComponent<Animator>();
}

// A blood drop left by the needle; "hide" fades it away under the cotton pad.
SceneObject& BloodDrop(Transform* parent) {
    // The root carries the position and the animator, and the clips touch only the child "Drop". A
    // drop can be placed anywhere without the animation pulling it back. The parent must not be
    // null, as it is dereferenced at once.
    RectTransform& rect = kit::Rect(*parent, "BloodDrop", {0, 0}, {34, 40});
    Image& drop = Picture(rect, "Drop", "salon/blood_drop", {0, 0});
    drop.color = {1, 1, 1, 1};
    // Built at the first drop and shared by all later ones, so a new drop costs no new clips.
    static const std::shared_ptr<AnimatorController> controller = [] {
        auto appear = AnimationClip::Create("appear", 0.25f);
        appear->Scale("Drop", {{0, {0.2f, 0.2f, 1}}, {0.18f, {1.15f, 1.15f, 1}}, {0.25f, {1, 1, 1}}});
        auto hide = AnimationClip::Create("hide", 0.6f);
        // The drop is smeared as it fades: wider by 1.3, flattened to 0.4, clear at 0.6 s. The
        // clip only hides it; the object itself is still there afterwards.
        hide->Scale("Drop", {{0, {1, 1, 1}}, {0.6f, {1.3f, 0.4f, 1}}})
            .GraphicColor("Drop", {{0, {1, 1, 1, 1}}, {0.6f, {1, 1, 1, 0}}});
        return AnimatorControllerBuilder().State("appear", appear).State("hide", hide).Build();
    }();
    rect.gameObject().AddComponent<Animator>().runtimeAnimatorController = controller;
    return rect.gameObject();
}

// The laser beam: out, or shining with a flicker while the laser is dragged.
std::shared_ptr<AnimatorController> LaserController() {
    // The beam goes out through zero alpha, not by switching its object off, so its animator
    // remains active and can go straight to "LaserOn".
    auto off = AnimationClip::Create("LaserOff", 0.1f);
    off->GraphicColor("", {{0, {1, 1, 1, 0}}}).Scale("", {{0, {0.6f, 0.6f, 1}}});
    auto on = AnimationClip::Create("LaserOn", 0.3f);
    on->GraphicColor("", {{0, {1, 1, 1, 1}}, {0.15f, {1, 1, 1, 0.65f}}, {0.3f, {1, 1, 1, 1}}})
        .Scale("", {{0, {1, 1, 1}}, {0.15f, {1.08f, 1.08f, 1}}, {0.3f, {1, 1, 1}}});
    return AnimatorControllerBuilder().State("LaserOff", off).State("LaserOn", on).Loop().Build();
}

// The machine: the needle point at the tip, its shadow, its body, the ink bottle with the
// ink-coloured part and (child 4) the removal laser with its beam.
void BuildMachine(Transform& canvas, TattooSalonGameplay& gameplay) {
    // The machine's own point is its needle tip: the height it is held below is the
    // needle's, so the tip reaches the top of the tallest design.
    RectTransform& place = kit::Rect(canvas, "TattooMachine", {180, -370}, {200, 300});
    place.SetPivot(salon::kMachineTip);
    place.SetAnchoredPosition({180, -370});
    TattooMachine& machine = place.gameObject().AddComponent<TattooMachine>();
    // Child 0, the needle point, serves both looks; children 1 to 3 are the machine's.
    RectTransform& needle = kit::Rect(place, "TestPointNeedle", {-70, -120}, {1, 1});
    Picture(place, "Shadow", "salon/machine_shadow", {0, 0});
    Image& body = kit::Image(place, "Body", "salon/tattoo_machine", {0, 0});
    body.raycastTarget = true;  // the machine is picked up anywhere on its body
    // The bottle hangs off the frame, clear of the coils, its ink the colour being worked.
    Image& bottle = Picture(place, "InkBottle", "salon/ink_bottle", {-48, 78});
    Image& ink = Picture(bottle.transform(), "InkColor", "salon/ink_bottle_ink", {0, -8});
    ink.color = salon::kInks[0];
    // The laser's handpiece takes the drag as the body does; its beam ends at the needle point.
    Image& laser = kit::Image(place, "Laser", "salon/laser_device", {0, 0});
    laser.raycastTarget = true;
    Image& beam = Picture(laser.transform(), "Beam", "salon/laser_beam", {-52, -85});
    Animator& beamAnim = beam.gameObject().AddComponent<Animator>();
    beamAnim.runtimeAnimatorController = LaserController();
    machine.animLaser = beamAnim;
    laser.gameObject().SetActive(false);

    machine.gameplay = gameplay;
    machine.paintEngine = gameplay.paintEngine;
    machine.StencilImage = gameplay.stencil;
    machine.TestPointNeedle = needle;
    machine.brushNeedle = AssetDatabase::LoadTexture("salon/brush_needle");
    machine.BloodPref = &BloodDrop;
    machine.BloodHolder = kit::Rect(gameplay.stencilHolder->transform(), "BloodHolder", {0, 0}, {kDesignSide, kDesignSide});
    gameplay.tattooMachine = machine;
    // On the stencil, placed as it is: the lines still to trace, once the tracing stalls.
    RectTransform& leftoversRect = kit::Stretch(gameplay.stencil->transform(), "TraceLeftovers");
    RawImage& leftovers = leftoversRect.gameObject().AddComponent<RawImage>();
    leftovers.raycastTarget = false;
    leftovers.SetEnabled(false);
    TraceLeftovers& pulse = leftoversRect.gameObject().AddComponent<TraceLeftovers>();
    pulse.machine = machine;
    pulse.overlay = leftovers;
    // Over the paint surface as well: the ink the laser has still to take, once it stalls.
    RectTransform& inkLeftRect = kit::Stretch(gameplay.stencil->transform(), "LaserLeftovers");
    RawImage& inkLeft = inkLeftRect.gameObject().AddComponent<RawImage>();
    inkLeft.raycastTarget = false;
    inkLeft.SetEnabled(false);
    LaserLeftovers& inkPulse = inkLeftRect.gameObject().AddComponent<LaserLeftovers>();
    inkPulse.gameplay = gameplay;
    inkPulse.paintEngine = gameplay.paintEngine;
    inkPulse.overlay = inkLeft;
    gameplay.tattooMachineInkBottle = bottle;
    gameplay.tattooMachineInkColor = ink;
    gameplay.tattooMachineRaySource = needle;
}

// A tool's closing and working animations, on its animated child "Anim", which relays
// their events to the tool.
std::shared_ptr<AnimatorController> ToolController() {
    auto rest = AnimationClip::Create("Idle", 0.1f);
    rest->AnchoredPosition("", {{0, {0, 0}}}).RotationZ("", {{0, 0.f}});
    // The event sits on the clip's last moment, so the tool hears of it when the pad is back at
    // rest. If the length changes, move the event with it.
    auto soak = AnimationClip::Create("CottonBottle", 1.0f);
    soak->AnchoredPosition("", {{0, {0, 0}}, {0.3f, {0, 60}}, {0.6f, {0, 20}}, {1.0f, {0, 0}}})
        .Scale("Pad", {{0, {1, 1, 1}}, {0.5f, {1.15f, 0.9f, 1}}, {1.0f, {1, 1, 1}}})
        .Event(1.0f, "AnimDropFromBottleEnd");
    auto end = AnimationClip::Create("CottonEnd", 0.5f);
    end->Scale("Pad", {{0, {1, 1, 1}}, {0.25f, {1.2f, 1.2f, 1}}, {0.5f, {0.2f, 0.2f, 1}}}).Event(0.5f, "AnimCottonEnd");
    // The pad circles over the tattoo; the blood goes in the first turn.
    auto wipe = AnimationClip::Create("RemoveBlood", 1.6f);
    wipe->AnchoredPosition("", {{0, {0, 0}},
                                {0.2f, {50, 20}},
                                {0.4f, {0, 50}},
                                {0.6f, {-50, 20}},
                                {0.8f, {-30, -40}},
                                {1.0f, {30, -40}},
                                {1.2f, {50, 10}},
                                {1.4f, {0, 0}}})
        .RotationZ("", {{0, 0.f}, {0.4f, 12.f}, {0.8f, -12.f}, {1.2f, 8.f}, {1.4f, 0.f}})
        .Scale("Pad", {{0, {1, 1, 1}}, {1.4f, {1, 1, 1}}, {1.6f, {0.2f, 0.2f, 1}}})
        .Event(0.3f, "AnimRemoveBloodStart")
        .Event(1.6f, "AnimRemoveBloodEnd");
    return AnimatorControllerBuilder()
        .State("Idle", rest)
        .State("CottonBottle", soak)
        .State("CottonEnd", end)
        .State("RemoveBlood", wipe)
        .Build();
}

struct ToolSlot {
    Cotton_RemoveTattoo::Kind kind;
    const char* button;
    const char* art;
    float x;
};

// The tool bar of the first pass's end and of removal: child 0 its panel, then the
// fluid cotton, the cream, the cloth and the blood cotton. Each button holds its "done"
// badge (child 0), its icon, and the tool that is picked up from it.
void BuildToolBar(Transform& menus, Transform& canvas, TattooSalonGameplay& gameplay) {
    const Vector2 shown{0, -535};
    RectTransform& bar = kit::Rect(menus, "BottomButtonsHolder", shown, {720, 210});
    Animator& slide = bar.gameObject().AddComponent<Animator>();
    slide.runtimeAnimatorController = SlideController(shown);
    Picture(bar, "Panel", "salon/strip_panel", {0, 0});
    RectTransform& active = kit::Stretch(canvas, "ActiveItemHolder");
    RectTransform& testPoint = kit::Rect(canvas, "ToolTestPoint", {0, 0}, {1, 1});
    static const std::shared_ptr<AnimatorController> toolAnimations = ToolController();
    using Kind = Cotton_RemoveTattoo::Kind;
    static constexpr ToolSlot kTools[] = {
        {Kind::FluidCotton, "ButtonFluidCotton", "salon/tool_fluid", -200},
        {Kind::Cream, "ButtonCream", "salon/tool_cream", 0},
        {Kind::Cloth, "ButtonCloth", "salon/tool_cloth", 200},
        {Kind::BloodCotton, "ButtonBloodCotton", "salon/tool_cotton", 0},
    };
    for (const ToolSlot& kind : kTools) {
        const bool fluid = kind.kind == Kind::FluidCotton;
        Image& button = Picture(bar, kind.button, "salon/tool_slot", {kind.x, 4});
        Picture(button.transform(), "Done", "salon/tool_done", {48, 44}).gameObject().SetActive(false);
        // The ring round the tool to use next; the guide shows it.
        Image& mark = Picture(button.transform(), "NextMark", "salon/tool_mark", {0, 4});
        ContinuousScaleAnimation& pulse = mark.gameObject().AddComponent<ContinuousScaleAnimation>();
        pulse.scaleFactor = 0.08f;
        pulse.speed = 5;
        mark.gameObject().SetActive(false);
        Image& icon = Picture(button.transform(), "Icon", kind.art, {0, 6});
        if (fluid) {
            Image& soaked = Picture(icon.transform(), "Soaked", "salon/tool_cotton_soaked", {0, 0});
            soaked.SetEnabled(false);
        }
        RectTransform& toolRect = kit::Rect(button.transform(), "Tool", {0, 0}, {140, 140});
        toolRect.gameObject().AddComponent<Image>().color = Color::clear();  // where the tool is taken
        RectTransform& animRect = kit::Rect(toolRect, "Anim", {0, 0}, {150, 150});
        // The tool in use is taken where its pad is drawn.
        kit::Image(animRect, "Pad", fluid ? "salon/tool_cotton_soaked" : kind.art, {0, 0}, {150, 150});
        RectTransform& tip = kit::Rect(animRect, "TargetPoint", {0, 0}, {1, 1});
        Animator& anim = animRect.gameObject().AddComponent<Animator>();
        anim.runtimeAnimatorController = toolAnimations;
        animRect.gameObject().AddComponent<SalonAnimationEvents>().tattooMachine = gameplay.tattooMachine;

        Cotton_RemoveTattoo& tool = toolRect.gameObject().AddComponent<Cotton_RemoveTattoo>(kind.kind);
        tool.icon = icon;
        tool.dragItem = animRect;
        tool.anim = anim;
        tool.tattoo = gameplay.stencil->transform();
        tool.ActiveItemHolder = active;
        tool.TargetPoint = tip;
        tool.TestPoint = testPoint;
        tool.tutorialAnim = gameplay.animTutorial;
        tool.progressBar = gameplay.progressBar;
        tool.TattooRemoveFluidSprite = AssetDatabase::LoadSprite("salon/remove_cream");  // the cream's look on the skin
        if (gameplay.TattooRemoveFluid) tool.TattooRemoveFluid = gameplay.TattooRemoveFluid->gameObject().GetComponent<Image>();
    }
    bar.gameObject().SetActive(false);
    gameplay.ButtonsHolderAnim2 = slide;
}

void BuildProgressBar(Transform& canvas, TattooSalonGameplay& gameplay) {
    RectTransform& root = kit::Rect(canvas, "ProgressBar", {-318, 70}, {64, 440});
    ProgressBar& bar = root.gameObject().AddComponent<ProgressBar>();
    Image& bottom = Picture(root, "BarBottom", "salon/progress_track", {0, 0});
    RectTransform& fillRect = kit::Rect(root, "BarTop", {0, -192}, {36, 23});
    // With the pivot at the bottom edge, a change of height grows the fill upwards while its foot
    // stays at -192, which is 28 above the lower edge of the 440-high bar.
    fillRect.SetPivot({0.5f, 0});
    fillRect.SetAnchoredPosition({0, -192});
    Image& fill = fillRect.gameObject().AddComponent<Image>();
    fill.sprite = AssetDatabase::LoadSprite("salon/progress_fill");
    fill.raycastTarget = false;
    bar.BarBottom = bottom;
    bar.BarTop = fill;
    gameplay.progressBar = bar;
}

ParticleSystem& BuildSparkle(Transform& canvas) {
    RectTransform& rect = kit::Rect(canvas, "Sparkle", {0, 0}, {10, 10});
    ParticleSystem& sparkle = rect.gameObject().AddComponent<ParticleSystem>();
    sparkle.burstCount = 46;
    sparkle.lifetime = {0.6f, 1.3f};
    sparkle.speed = {160, 520};
    sparkle.size = {18, 46};
    sparkle.gravity = 380;
    sparkle.startColor = salon::kSparkleStart;
    sparkle.endColor = salon::kSparkleEnd;
    // A cycle of 0.45 s is shorter than the shortest life of 0.6 s, so particles of one cycle are
    // still in the air when the next begins and the sparkle has no gaps.
    sparkle.bLoop = true;
    sparkle.duration = 0.45f;
    return sparkle;
}

// The clicks are sent to the camera object because that is where the gameplay component sits; the
// method names given here must exist there.
void BuildButtons(Transform& canvas, TattooSalonGameplay& gameplay, SceneObject& camera) {
    Button& home = kit::Button(canvas, "ButtonHome", "salon/button_round_teal", {-280, 560}, camera, "ButtonHomeClicked");
    Picture(home.transform(), "Icon", "salon/icon_home", {0, 5});
    Button& more = kit::Button(canvas, "ButtonMoreGames", "salon/button_round_teal", {280, 560}, camera,
                               "ButtonMoreGamesClicked");
    Picture(more.transform(), "Icon", "salon/icon_more_games", {0, 5});
    Button& next = kit::Button(canvas, "ButtonNext", "salon/button_next", {250, 410}, camera, "ButtonNextClicked");
    gameplay.ButtonNext = next.transform();
    // Its faces: 0 remove the tattoo, 1 start over.
    RectTransform& erase = kit::Rect(canvas, "ButtonEraseTattoo", {-280, 420}, {120, 120});
    erase.gameObject().AddComponent<Image>().color = Color::clear();
    Button& eraseButton = erase.gameObject().AddComponent<Button>();
    // The button's own image is only the clear touch area and the visible faces are children, so
    // there is no pressed look to give it. Switching faces leaves the button and its click binding
    // untouched.
    eraseButton.transition = Button::Transition::None;
    eraseButton.onClick.AddBinding(camera, "ButtonEraseTattooClicked");
    Picture(erase, "FaceErase", "salon/button_erase", {0, 0});
    Picture(erase, "FaceRestart", "salon/button_restart", {0, 0}).gameObject().SetActive(false);
    gameplay.ButtonEraseTattoo = erase;
}

void BuildTutorialHand(Transform& canvas, TattooSalonGameplay& gameplay) {
    RectTransform& root = kit::Rect(canvas, "TutorialHand", {0, 0}, {1, 1});
    Image& hand = Picture(root, "Hand", "salon/tutorial_hand", {0, 0});
    // The fingertip is the point the hand shows.
    hand.rectTransform()->SetPivot({0.28f, 0.93f});
    hand.rectTransform()->SetAnchoredPosition({0, 0});
    Animator& anim = root.gameObject().AddComponent<Animator>();
    anim.runtimeAnimatorController = HandController();
    gameplay.animTutorial = anim;
}

// The ways to answer the unlock question, top to bottom: the button, its art, its word
// and the answer it sends. Another way to unlock is one more row (and its answer).
struct UnlockChoice {
    const char* button;
    const char* art;
    text::Line label;
    const char* answer;
    int fontSize;
};
constexpr UnlockChoice kUnlockChoices[] = {
    {"ButtonWatch", "boot/button_ok", text::Line::UnlockWatch, "Watch", 40},
    {"ButtonNotNow", "ui/button_pill", text::Line::UnlockNotNow, "NotNow", 40},
    // Shown when the coins pay; its label gets the price when the question is asked.
    {"ButtonCoins", "boot/button_ok", text::Line::UnlockForCoins, "BuyWithCoins", 24},
};

// The popups: the question a locked design or ink asks, with the note that says why
// nothing was unlocked. The screen's menu manager, which opens them, sits on the canvas
// (with the more-games popup, added where the menus are built).
void BuildPopUpsAndNote(Canvas& canvas, TattooSalonGameplay& gameplay) {
    Transform& root = canvas.transform();
    gameplay.menuManager = canvas.gameObject();

    // High on the screen, above every place's stencil, which the unlocked design brings.
    RectTransform& note = kit::Rect(root, "UnlockNote", {0, 310}, {620, 110});
    UnlockQuestion& question = note.gameObject().AddComponent<UnlockQuestion>();
    Image& pill = Picture(note, "Panel", "location/note", {0, 0}, {620, 110});
    question.noteText = kit::Label(pill.transform(), "Text", "", {0, 4}, {580, 90}, 30, kit::palette::Cream,
                                   TextAnchor::MiddleCenter, true);
    question.note = pill.gameObject();
    pill.gameObject().SetActive(false);

    Transform& popUps = BuildPopUps(root);
    constexpr float kChoicePitch = 120;
    const float choicesHeight = kChoicePitch * static_cast<float>(std::size(kUnlockChoices));
    SceneObject& popup = BuildPopup(popUps, "PopUpUnlock", "Unlock", "ui/popup_panel", {600, 420 + choicesHeight});
    Transform& content = PopupContent(popup);
    const float top = (300 + choicesHeight) / 2;
    Picture(content, "Lock", "salon/lock_badge", {0, top - 50}, {96, 102});
    question.questionText = kit::Label(content, "Question", "", {0, top - 160}, {500, 110}, 34, kit::palette::Ink,
                                       TextAnchor::MiddleCenter, true);
    RectTransform& choices = kit::Rect(content, "Choices", {0, top - 240 - choicesHeight / 2}, {520, choicesHeight});
    for (size_t k = 0; k < std::size(kUnlockChoices); ++k) {
        const UnlockChoice& choice = kUnlockChoices[k];
        const float y = choicesHeight / 2 - kChoicePitch * (static_cast<float>(k) + 0.5f);
        Button& button = kit::Button(choices, choice.button, choice.art, {0, y}, note.gameObject(), choice.answer);
        Text& label = kit::Label(button.transform(), "Label", text::Say(choice.label), {0, 8}, {290, 80},
                                 choice.fontSize, kit::palette::Cream, TextAnchor::MiddleCenter, true);
        if (choice.label == text::Line::UnlockForCoins) {
            question.coinsChoice = button.gameObject();
            question.coinsLabel = label;
        }
    }
    question.popup = popup;
    question.menuManager = canvas.gameObject();
    for (const char* path : {"Menus/TattooButtonsHolder", "Menus/InkButtonsHolder"})
        if (Transform* strip = root.Find(path)) strip->gameObject().GetComponent<ButtonStripMenu>()->unlockQuestion = question;
}

// The references between the salon's parts that are built in different places.
void WireTools(Canvas& canvas, TattooSalonGameplay& gameplay) {
    // The paper and the machine are built before the progress bar exists, so they receive it here.
    // The stored references are used without a check: this must run after BuildStencil,
    // BuildMachine and BuildProgressBar.
    gameplay.animStencilPaper->gameObject().GetComponent<ApplyStencil>()->progressBar = gameplay.progressBar;
    TattooMachine& machine = *gameplay.tattooMachine;
    machine.progressBar = gameplay.progressBar;
    machine.graphicRaycaster = canvas.gameObject().GetComponent<GraphicRaycaster>();
}

// The removal beside the controller, with the parts it works on.
void BuildRemoval(SceneObject& camera, TattooSalonGameplay& gameplay) {
    TattooRemoval& removal = camera.AddComponent<TattooRemoval>();
    removal.controller = gameplay;
    removal.paintEngine = gameplay.paintEngine;
    removal.tattooMachine = gameplay.tattooMachine;
    removal.stencil = gameplay.stencil;
    removal.InkHolderAnim = gameplay.InkHolderAnim;
    removal.ButtonsHolderAnim2 = gameplay.ButtonsHolderAnim2;
    removal.ButtonEraseTattoo = gameplay.ButtonEraseTattoo;
    removal.eraserBrush = AssetDatabase::LoadTexture("salon/brush_eraser");
    gameplay.removal = removal;
}

}  // namespace

std::vector<std::string> SalonSceneArt() {
    std::vector<std::string> art;
    for (const char* name :
         {"room", "stencil_paper", "peel_curl", "remove_fluid", "remove_cream", "strip_panel", "strip_cap_left",
          "strip_cap_right", "arrow_left", "arrow_right", "caption_chip", "design_slot", "ink_slot", "ink_drop",
          "ink_drop_shine", "lock_badge", "lock_badge_open", "blood_drop", "machine_shadow", "tattoo_machine",
          "ink_bottle", "ink_bottle_ink", "laser_device", "laser_beam", "tool_slot", "tool_done", "tool_mark",
          "tool_fluid", "tool_cream", "tool_cloth", "tool_cotton", "tool_cotton_soaked", "progress_track",
          "progress_fill", "button_round_teal", "icon_home", "icon_more_games", "button_next", "button_erase",
          "button_restart", "tutorial_hand", "brush_ink", "brush_needle", "brush_eraser"})
        art.push_back(std::string("salon/") + name);
    for (int k = 0; k < DecorationsMenuScript::kDesigns; ++k) art.push_back(salon::DesignArt(k));
    for (int index = 0; index < salon::kLocations; ++index) {
        art.push_back(salon::SkinArt(index));
        for (int m = salon::IsManPlace(index) ? 1 : 0; m < 4; m += 2) art.push_back(salon::ClothesArt(index, m));
    }
    return art;
}

void BuildSalonScene() {
    SceneObject& camera = kit::MainCamera(kit::palette::Plum);
    TattooSalonGameplay& gameplay = camera.AddComponent<TattooSalonGameplay>();
    BuildTransitionCover();

    Canvas& canvas = kit::MainCanvas();
    Transform& root = canvas.transform();
    kit::FullScreenImage(root, "Room", "salon/room").raycastTarget = false;
    BuildPlaces(root, gameplay);
    BuildStencil(root, gameplay);
    BuildMachine(root, gameplay);
    gameplay.psTattoo = BuildSparkle(root);
    BuildProgressBar(root, gameplay);
    RectTransform& menus = kit::Stretch(root, "Menus");
    BuildInkStrip(menus, gameplay);
    BuildDesignStrip(menus, gameplay);
    BuildButtons(root, gameplay, camera);
    BuildTutorialHand(root, gameplay);
    // The tools come last: a picked-up tool and the tutorial hand's pointing lie over the rest.
    BuildToolBar(menus, root, gameplay);
    // What to do at each step, over the play, just above the strips and the tool bar; the
    // notes and popups come after it, so they are drawn over it.
    SalonGuide& guide = kit::Instruction(root, {0, -330}).gameObject().AddComponent<SalonGuide>();
    guide.gameplay = gameplay;
    guide.machine = gameplay.tattooMachine;
    guide.toolBar = gameplay.ButtonsHolderAnim2->transform();
    BuildPopUpsAndNote(canvas, gameplay);
    WireTools(canvas, gameplay);
    gameplay.inkBrush = AssetDatabase::LoadTexture("salon/brush_ink");
    BuildRemoval(camera, gameplay);

    canvas.gameObject().AddComponent<BlockClicks>();
    kit::BlockAll(canvas);
    kit::EventSystem();
}
