/*
 * Assembles the home screen's rate prompt and daily-reward popup as trees of scene objects, wires
 * their buttons and attaches their behaviours. The rate prompt starts from the shared frame of
 * BuildPopup, while the daily reward has a root of its own that an animator moves in and out of
 * view. Two controllers are made in code: the bool IsOpen drives the whole daily popup, the
 * trigger EnableImage a single day. The clips address their targets by path, so the child names
 * given to the objects here and the paths in the clips must change together.
 */
#include "game/rewards/RewardsSceneBuilder.h"

#include <string>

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
#include "game/popup/PopupSceneBuilder.h"
#include "game/rewards/DailyRewards.h"
#include "game/rewards/Rate.h"

using namespace engine;

namespace {

constexpr const char* kRateUrl = "https://inkparlour.example/store/ink-parlour";
constexpr Color kDim{0.18f, 0.10f, 0.23f, 0.6f};
// The root's two places. Content hangs kOpenPositionY below the root, so a root at 0 leaves it out
// of sight, and a root raised by kOpenPositionY cancels the offset and brings it to 0.
constexpr Vector2 kParked{0, 0};
constexpr Vector2 kShown{0, DailyRewards::kOpenPositionY};
constexpr Vector2 kRewardPanel{620, 940};

std::shared_ptr<AnimatorController> DailyRewardController() {
    // The popup waits parked below the screen; opening raises it into view and pops the
    // panel in, closing shrinks it away and parks it again.
    auto parked = AnimationClip::Create("Parked", 0.1f);
    // Position and alpha are both held, so a parked popup is out of view and fully transparent as
    // well.
    parked->AnchoredPosition("", {{0, kParked}}).GroupAlpha("", {{0, 0.f}});
    auto open = AnimationClip::Create("Open", 0.4f);
    // The position has a single key, so the popup jumps into place at once and only the fade and
    // the panel's scale are seen to move. The scale overshoots to 1.06 at 0.25 s and settles at 1.
    open->AnchoredPosition("", {{0, kShown}})
        .GroupAlpha("", {{0, 0.f}, {0.2f, 1.f}})
        .Scale("Content/AnimationHolder", {{0, {0.6f, 0.6f, 1}}, {0.25f, {1.06f, 1.06f, 1}}, {0.4f, {1, 1, 1}}});
    auto close = AnimationClip::Create("Close", 0.32f);
    // The root stays raised until 0.31 s and drops to the parked place at 0.32 s. The fade has
    // reached 0 by 0.3 s, so the jump is not seen; shortening the hold below the fade would show
    // it.
    close->AnchoredPosition("", {{0, kShown}, {0.31f, kShown}, {0.32f, kParked}})
        .GroupAlpha("", {{0, 1.f}, {0.3f, 0.f}})
        .Scale("Content/AnimationHolder", {{0, {1, 1, 1}}, {0.1f, {1.05f, 1.05f, 1}}, {0.3f, {0.6f, 0.6f, 1}}});
    // Close has no way back to Parked and needs none: its last keys already give the parked
    // position and alpha 0, and its last scale of 0.6 is the one Open starts from.
    return AnimatorControllerBuilder()
        .Bool("IsOpen")
        .State("Parked", parked)
        .State("Open", open)
        .State("Close", close)
        .Transition("Parked", "Open")
        .When("IsOpen", true)
        .Transition("Close", "Open")
        .When("IsOpen", true)
        .Transition("Open", "Close")
        .When("IsOpen", false)
        .Build();
}

std::shared_ptr<AnimatorController> DayController() {
    // A day reached gets its gold tint and the tick pops on.
    auto locked = AnimationClip::Create("Locked", 0.1f);
    // The tick is built active, so this clip is what hides it until the day is reached.
    locked->Active("Done", {{0, false}});
    auto reached = AnimationClip::Create("Reached", 0.35f);
    reached->Active("Done", {{0, true}})
        .Scale("Done", {{0, {0.2f, 0.2f, 1}}, {0.2f, {1.25f, 1.25f, 1}}, {0.35f, {1, 1, 1}}})
        .GraphicColor("Tile", {{0, Color::white()}, {0.2f, Color::FromHex(0xFFE3A3)}});
    // Reached has no transition out: a day once ticked stays ticked for as long as its animator
    // keeps its state.
    return AnimatorControllerBuilder()
        .Trigger("EnableImage")
        .State("Locked", locked)
        .State("Reached", reached)
        .Transition("Locked", "Reached")
        .OnTrigger("EnableImage")
        .Build();
}

}  // namespace

SceneObject& BuildRatePopup(Transform& popUps) {
    SceneObject& popup = BuildPopup(popUps, "PopUpRate", "Rate us");
    Transform& content = PopupContent(popup);
    kit::Image(content, "Mascot", "boot/studio_logo", {0, 150}, {170, 170});
    kit::Label(content, "Question", "Enjoying your tattoo studio? Tap a star to tell us!", {0, 10}, {460, 90}, 30,
               kit::palette::Ink, TextAnchor::MiddleCenter);

    RectTransform& stars = kit::Rect(content, "StarsHolder", {0, -90}, {480, 96});
    // Stars count from 1, and i is both the name's suffix and the argument RateClicked gets. With
    // 96 units between them, star 1 lies at -192, star 3 at 0 and star 5 at 192, centred in the
    // holder.
    for (int i = 1; i <= Rate::kStars; ++i) {
        const std::string n = std::to_string(i);
        Button& star = kit::Button(stars, "StarBG" + n, "rewards/star_empty", {-192.f + 96.f * static_cast<float>(i - 1), 0},
                                   popup, "RateClicked", i);
        // The full star lies over the empty one as its child and starts disabled, so the prompt
        // opens with five empty stars.
        kit::Image(star.transform(), "Star" + n, "rewards/star_full", {0, 0}).SetEnabled(false);
    }
    Button& no = kit::Button(content, "ButtonNoThanks", "boot/button_privacy", {0, -200}, popup, "NoThanks");
    kit::Label(no.transform(), "Label", "No thanks", {0, 0}, {260, 80}, 30, kit::palette::Plum, TextAnchor::MiddleCenter,
               true);

    // The buttons above name this popup as their receiver, and the strings RateClicked and
    // NoThanks are methods of Rate, so the component belongs on this same object.
    Rate& rate = popup.AddComponent<Rate>();
    rate.rateUrlAndroid = kRateUrl;
    return popup;
}

SceneObject& BuildDailyRewardPopup(Transform& popUps) {
    RectTransform& root = kit::Rect(popUps, "DailyReward", kParked, {720, 1280});
    SceneObject& popup = root.gameObject();
    // The clips fade the popup through this group; starting at 0 keeps it unseen before the
    // animator first applies a clip.
    popup.AddComponent<CanvasGroup>().alpha = 0;

    // One and a half screens below the parked rect: out of sight until it is raised.
    RectTransform& content = kit::Rect(root, "Content", {0, -DailyRewards::kOpenPositionY}, {720, 1280});
    // Built before the holder, so it is drawn behind the panel, and kept outside it, so it fades
    // with the popup but does not shrink or swell with the panel.
    SceneObject& dim = kit::Stretch(content, "Dim").gameObject();
    dim.AddComponent<engine::Image>().color = kDim;
    dim.AddComponent<ScreenCover>();  // to every edge of a taller screen too
    RectTransform& holder = kit::Rect(content, "AnimationHolder", {0, 0}, kRewardPanel);
    engine::Image& body = kit::Image(holder, "Body", "rewards/reward_panel", {0, 0}, kRewardPanel);
    Transform& b = body.transform();
    kit::Label(b, "TextHeader", "Daily reward", {0, 407}, {440, 120}, 44, kit::palette::Cream, TextAnchor::MiddleCenter,
               true);
    kit::Label(b, "Hint", "Come back daily for more coins!", {0, 300}, {520, 50}, 28, kit::palette::Plum,
               TextAnchor::MiddleCenter);

    RectTransform& days = kit::Rect(b, "Days", {0, 70}, {500, 400});
    // Six days fill two rows of three from the left. Day 5 gives column 1 and row 1, which puts it
    // at x = 0, y = -100.
    for (int i = 1; i <= 6; ++i) {
        const int col = (i - 1) % 3;
        const int row = (i - 1) / 3;
        RectTransform& day = kit::Rect(days, "Day" + std::to_string(i),
                                       {-170.f + 170.f * static_cast<float>(col), 100.f - 200.f * static_cast<float>(row)},
                                       {150, 180});
        kit::Image(day, "Tile", "rewards/day_tile", {0, 0}, {150, 180});
        kit::Label(day, "Label", "DAY " + std::to_string(i), {0, 62}, {140, 40}, 26, kit::palette::Cream,
                   TextAnchor::MiddleCenter, true);
        kit::Image(day, "Coin", "rewards/coin", {0, 4}, {64, 64});
        kit::Label(day, "NumberText", "0", {0, -52}, {140, 44}, 32, kit::palette::Ink, TextAnchor::MiddleCenter, true);
        kit::Image(day, "Done", "rewards/day_done", {50, 20}, {60, 60});
        // The animator sits on the day itself, so the clips' paths Done and Tile lead to this
        // day's own children and each day is ticked separately.
        day.gameObject().AddComponent<Animator>().runtimeAnimatorController = DayController();
    }

    RectTransform& counter = kit::Rect(b, "CoinCounter", {0, -190}, {260, 80});
    kit::Image(counter, "Pill", "rewards/coin_counter", {0, 0}, {260, 80});
    kit::Image(counter, "Coin", "rewards/coin", {-88, 2}, {60, 60});
    Text& money = kit::Label(counter, "MoneyText", "0", {24, 0}, {150, 60}, 40, kit::palette::Cream,
                             TextAnchor::MiddleCenter, true);

    Button& collect = kit::Button(b, "ButtonCollect", "boot/button_ok", {0, -330}, popup, "Collect");
    kit::Label(collect.transform(), "Label", "Collect", {0, 8}, {260, 80}, 44, kit::palette::Cream,
               TextAnchor::MiddleCenter, true);

    DailyRewards& reward = popup.AddComponent<DailyRewards>();
    reward.moneyText = money;
    // Put on the root, so the clips' empty path means the popup itself and Content/AnimationHolder
    // is found from there.
    popup.AddComponent<Animator>().runtimeAnimatorController = DailyRewardController();
    return popup;
}
