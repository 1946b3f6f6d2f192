// The design and ink strips: free and locked items, the rewarded unlock, scrolling.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "SalonWorld.h"
#include "engine/app/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinPrices.h"
#include "game/coins/Wallet.h"
#include "game/kit/InstructionLine.h"
#include "game/kit/PlayerText.h"
#include "game/salon/DecorationsMenuScript.h"
#include "game/salon/InkMenuScript.h"
#include "game/salon/SalonLook.h"
#include "game/salon/UnlockQuestion.h"
#include "paint/Tintoro.h"

using namespace engine;
using salontest::SalonWorld;

namespace {

// A path that finds no button reads as not locked, so only a true result also shows that the
// button exists. The Lock child is the one sign looked at: it stays in place while its sprite
// changes to the open padlock, and such an item still counts as locked.
bool Locked(SalonWorld& world, const std::string& button) {
    SceneObject* obj = world.Find(button);
    return obj && world.Find(button + "/Lock") != nullptr;
}

// Looks the menu up afresh at each call and dereferences the result directly, so call it only
// while the salon scene holds the design strip's component.
DecorationsMenuScript& Designs() { return *engine::World::FindObjectOfType<DecorationsMenuScript>(); }

// Even indexes are free and odd ones carry a lock: design 0 is free, design 1 locked, and so on
// through 32 designs and 22 inks.
TEST(SalonMenus, AFreshInstallLocksEveryOtherDesignAndInk) {
    SalonWorld world;
    for (int k = 0; k < 32; ++k) EXPECT_EQ(Locked(world, world.DesignPath(k)), k % 2 == 1) << "design " << k;
    // The inks are checked in the colouring step, so the visit has to be taken there first, by way
    // of the free design 0.
    ASSERT_TRUE(world.ColourFromStencil(0));
    for (int k = 0; k < 22; ++k)
        EXPECT_EQ(Locked(world, std::string(salontest::kInkButtons) + "/Ink" + std::to_string(k)), k % 2 == 1) << "ink " << k;
}

// A data directory that outlives one run of the game, as a phone's storage does.
struct Storage {
    // Handed to FreshOptions by each world that is to share the same stored settings.
    std::string dir;
    Storage() {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string and not a literal. The name it returns is copied into dir before pattern goes out
        // of scope.
        std::string pattern = (std::filesystem::temp_directory_path() / "inkparlour-salon-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    // Worlds that use the directory must be gone by now. Declaring the Storage before them in a
    // test ensures that, since locals are destroyed in reverse order.
    ~Storage() { std::filesystem::remove_all(dir); }
};

// Two worlds run one after the other on a single directory: the first writes the unlock lists, the
// second has to read them back when it builds its strips.
TEST(SalonMenus, StoredUnlocksAddToTheFreeDesigns) {
    Storage storage;
    {
        gametest::GameWorld earlier(gametest::FreshOptions(storage.dir));
        // Data1 lists designs and Data2 inks, as indexes joined by semicolons. 40 lies beyond the
        // last design, 31, and must not disturb the entries before it.
        Settings::SetString("Data1", "1;5;40");
        Settings::SetString("Data2", "3");
    }  // a normal exit saves the store
    // Built only after the inner block has closed the earlier world, because the settings reach
    // the directory when that world ends.
    SalonWorld world(0, 1, gametest::FreshOptions(storage.dir));
    EXPECT_FALSE(Locked(world, world.DesignPath(1)));
    EXPECT_FALSE(Locked(world, world.DesignPath(5)));
    EXPECT_TRUE(Locked(world, world.DesignPath(3)));
    EXPECT_FALSE(Locked(world, world.DesignPath(0))) << "a stored list never locks a free design";
    // Design 1 is normally locked, so getting as far as colouring with it also shows that the
    // stored unlock makes it usable, not just free of its padlock.
    ASSERT_TRUE(world.ColourFromStencil(1));
    EXPECT_FALSE(Locked(world, std::string(salontest::kInkButtons) + "/Ink3"));
    // Index 1 stands in Data1 but not in Data2, so this ink staying locked shows that the two
    // lists are kept apart.
    EXPECT_TRUE(Locked(world, std::string(salontest::kInkButtons) + "/Ink1"));
}

// Scene paths of the question, its row of choices and the note that follows. kChoices ends in a
// slash so that a button's name can be appended directly.
constexpr const char* kQuestion = "Canvas/PopUps/PopUpUnlock";
constexpr const char* kChoices = "Canvas/PopUps/PopUpUnlock/AnimationHolder/Body/ContentHolder/Choices/";
constexpr const char* kNote = "Canvas/UnlockNote/Panel";
// Time given to the question to open before a choice is tapped, and to close afterwards before the
// test looks for it to be gone.
constexpr float kPopupSeconds = 0.4f;

// An object that isn't in the scene gives an empty string, so comparing with a real sentence fails
// cleanly instead of crashing. An object that is found must have a Text component.
std::string Said(SalonWorld& world, const char* path) {
    SceneObject* obj = world.Find(path);
    return obj ? obj->GetComponent<Text>()->text : "";
}

// A tap on a locked item asks before any video: Not now changes nothing and says so; Watch
// without a video to show says so too; either way the strip is usable again.
TEST(SalonMenus, ALockedItemAsksFirstAndNotNowOrNoVideoLeavesItLocked) {
    struct Case {
        const char* choice;
        const char* said;
    } cases[] = {
        {"ButtonNotNow", text::Say(text::Line::UnlockKeptLocked)},
        {"ButtonWatch", text::Say(text::Line::UnlockNoVideo)},  // this world has no ad controller
    };
    // Each choice gets a world of its own, so that the first case's note, settings and phase can't
    // carry over into the second.
    for (const Case& c : cases) {
        SalonWorld world;
        TattooSalonGameplay& salon = world.salon();
        world.PressDesign(1);
        ASSERT_NE(world.Find(kQuestion), nullptr) << c.choice;
        EXPECT_EQ(Said(world, "Canvas/PopUps/PopUpUnlock/AnimationHolder/Body/ContentHolder/Question"),
                  text::Say(text::Line::UnlockDesignQuestion));
        // The menu remembers which item the question is about, and the later unlock call takes no
        // index of its own.
        EXPECT_EQ(Designs().decorationToUnlock, 1);
        world.Advance(kPopupSeconds);
        world.TapObject(std::string(kChoices) + c.choice);
        world.Advance(kPopupSeconds);
        EXPECT_EQ(world.Find(kQuestion), nullptr) << c.choice;
        EXPECT_EQ(Said(world, "Canvas/UnlockNote/Panel/Text"), c.said);
        EXPECT_EQ(salon.phase(), SalonPhase::ChoosingDesign);
        EXPECT_TRUE(Locked(world, world.DesignPath(1))) << c.choice;
        // The free designs aren't written down either: the list stays empty until an unlock is
        // really stored.
        EXPECT_EQ(Settings::GetString("Data1"), "") << c.choice;
        world.Advance(UnlockQuestion::kNoteSeconds);
        EXPECT_EQ(world.Find(kNote), nullptr) << "the note goes by itself";
        // Choosing a free design is the proof that the strip accepts touches again, since a strip
        // left blocked would never bring the stencil.
        EXPECT_TRUE(world.ChooseDesign(0)) << "input came back after " << c.choice;
    }
}

// A video that paid opens the padlock with a sparkle once the video has gone, and the
// design is chosen as a tap on it would choose it.
TEST(SalonMenus, ARewardOpensThePadlockAndChoosesTheDesign) {
    SalonWorld world;
    world.PressDesign(1);
    world.Advance(kPopupSeconds);
    world.TapObject(std::string(kChoices) + "ButtonWatch");
    world.Advance(kPopupSeconds);
    // There is no ad controller here, so Watch alone unlocks nothing. The test makes the
    // controller's call itself, and the menu must still remember design 1 although the question
    // has closed.
    Designs().EndWatchingVideoDecoration();  // what the ad controller does once the video has paid
    EXPECT_TRUE(world.LogContains("UNLOCK DECORATION: ,  1"));
    // The whole set is written, not just the new item: the 16 free even designs and design 1 make
    // 17 entries, in ascending order.
    EXPECT_EQ(Settings::GetString("Data1"), "0;1;2;4;6;8;10;12;14;16;18;20;22;24;26;28;30") << "stored at once";
    world.Frames(2);
    // The Lock object must still exist at this moment, because the opening is shown by changing
    // its sprite; the design is chosen only later.
    Image& lock = *world.Find(world.DesignPath(1) + "/Lock")->GetComponent<Image>();
    EXPECT_EQ(lock.sprite, Designs().lockOpenSprite) << "the padlock opens";
    EXPECT_TRUE(Designs().unlockSparkle->IsAlive());
    EXPECT_EQ(world.salon().phase(), SalonPhase::ChoosingDesign) << "chosen once the moment has played";
    // The limit covers the padlock's opening plus three seconds for what follows, up to the
    // stencil being shown.
    EXPECT_TRUE(world.AdvanceUntil([&] { return world.salon().phase() == SalonPhase::StencilShown; }, ButtonStripMenu::kUnlockOpenSeconds + 3));
    EXPECT_FALSE(Locked(world, world.DesignPath(1)));
}

// With coins enough the question offers them too: the coins go, the padlock opens as a
// video's would and the design is chosen; the strip's counter shows what is left. With too
// few the coin choice is not offered.
TEST(SalonMenus, TheQuestionOffersCoinsWhenTheyPay) {
    SalonWorld world;
    // Five coins over the price, so that the balance left after paying is 5, which can't be
    // mistaken for zero or for the untouched sum.
    Settings::SetInt(Wallet::kBalanceKey, CoinPrices::kDesignPrice + 5);
    // The balance is written straight to the settings, so a frame has to run before the strip's
    // counter is read.
    world.Frames(1);
    const std::string counter = "Canvas/Menus/TattooButtonsHolder/CoinCounter/Balance";
    EXPECT_EQ(Said(world, counter.c_str()), std::to_string(CoinPrices::kDesignPrice + 5));
    world.PressDesign(1);
    world.Advance(kPopupSeconds);
    ASSERT_NE(world.Find(std::string(kChoices) + "ButtonCoins"), nullptr);
    EXPECT_EQ(Said(world, (std::string(kChoices) + "ButtonCoins/Label").c_str()),
              "Unlock for " + std::to_string(CoinPrices::kDesignPrice) + " coins");
    world.TapObject(std::string(kChoices) + "ButtonCoins");
    // Checked with no time advanced after the tap: paying and storing belong together, and neither
    // waits for the padlock's animation.
    EXPECT_EQ(Settings::GetString("Data1"), "0;1;2;4;6;8;10;12;14;16;18;20;22;24;26;28;30") << "stored at once";
    EXPECT_EQ(Wallet::Balance(), 5);
    world.Frames(1);
    EXPECT_EQ(Said(world, counter.c_str()), "5");
    EXPECT_TRUE(world.AdvanceUntil([&] { return world.salon().phase() == SalonPhase::StencilShown; },
                                   ButtonStripMenu::kUnlockOpenSeconds + 3));
    EXPECT_FALSE(Locked(world, world.DesignPath(1)));
}

// The note that an unlock has paid stays clear of the stencil the unlocked design brings,
// at every place of both sexes.
TEST(SalonMenus, TheUnlockedNoteKeepsClearOfTheStencil) {
    // Eight worlds in all, models 0 and 1 at places 1 to 4, because the stencil paper's position
    // and scale depend on the place.
    for (int model : {0, 1})
        for (int location = 1; location <= 4; ++location) {
            SalonWorld world(model, location);
            // Exactly the price, which also covers the boundary: a balance equal to the price is
            // enough for the coin choice to be offered.
            Settings::SetInt(Wallet::kBalanceKey, CoinPrices::kDesignPrice);
            world.PressDesign(1);
            world.Advance(kPopupSeconds);
            world.TapObject(std::string(kChoices) + "ButtonCoins");
            // Waits for the stencil to be fully shown and not only for the phase to change, so
            // that the paper is measured where the player sees it while the note is still up.
            ASSERT_TRUE(world.AdvanceUntil([&] { return world.StencilShown(); }, ButtonStripMenu::kUnlockOpenSeconds + 3));
            const SceneObject* note = world.Find(kNote);
            ASSERT_NE(note, nullptr) << "still saying it";
            EXPECT_EQ(Said(world, "Canvas/UnlockNote/Panel/Text"), text::Say(text::Line::UnlockDone));
            const Rect said = RectTransformUtility::ScreenRectOf(*note);
            const Rect paper = RectTransformUtility::ScreenRectOf(*world.Find("Canvas/StencilHolder/StencilPaper/Sheet"));
            // Two rectangles overlap only if their spans cross on both axes. The comparisons are
            // strict, so touching edges are allowed: a note ending at y 200 and a paper starting
            // at y 200 don't overlap.
            const bool overlap = said.x < paper.x + paper.width && paper.x < said.x + said.width &&
                                 said.y < paper.y + paper.height && paper.y < said.y + said.height;
            EXPECT_FALSE(overlap) << "customer " << model << ", place " << location;
        }
}

// The unlock question is drawn over the step's line: with the question open, the line
// showing or not changes no pixel of the question's panel.
TEST(SalonMenus, TheUnlockQuestionIsDrawnOverTheStepsLine) {
    SalonWorld world;
    // The comparison reads pixels back from the backend, so this world has to draw its frames.
    world.engine().GetSystem<RenderSystem>()->bDrawFrames = true;
    ASSERT_TRUE(world.ColourFromStencil(0));
    world.Frames(2);
    ASSERT_EQ(InstructionLine::Shown(), text::Line::ColourInside);
    world.TapObject(std::string(salontest::kInkButtons) + "/Ink1");
    // Twice the usual wait, so that the question has come to rest. Any movement between the two
    // samples would be counted as a difference.
    world.Advance(kPopupSeconds * 2);
    ASSERT_NE(world.Find(kQuestion), nullptr);
    const Rect line = Screen::Visible(RectTransformUtility::ScreenRectOf(*world.Find("Canvas/Instruction/Panel")));
    // The panel inside its rounded corners.
    Rect panel = RectTransformUtility::ScreenRectOf(*world.Find("Canvas/PopUps/PopUpUnlock/AnimationHolder/Body"));
    // Takes 30 pixels off every side, hence 60 off the width and the height, so that no sample
    // falls in a corner where the scene behind shows through.
    panel = {panel.x + 30, panel.y + 30, panel.width - 60, panel.height - 60};
    // Samples every second pixel, across and down, of the part of the line's rectangle that lies
    // inside the panel. Both rectangles stay fixed, so two calls visit the same points in the same
    // order and their results can be compared index by index.
    const auto pixels = [&] {
        std::vector<Color32> seen;
        for (int y = static_cast<int>(line.y); y < static_cast<int>(line.y + line.height); y += 2)
            for (int x = static_cast<int>(line.x); x < static_cast<int>(line.x + line.width); x += 2)
                if (panel.Contains({static_cast<float>(x), static_cast<float>(y)})) seen.push_back(world.backend().PixelAt(x, y));
        return seen;
    };
    const std::vector<Color32> withLine = pixels();

    // Without this the test would pass on an empty sample, for example if the line moved to where
    // the question no longer covers it.
    ASSERT_GT(withLine.size(), 1000u) << "the question's panel lies over the line";
    InstructionLine::Hide();
    // The hidden line leaves the picture only when the next frame is drawn.
    world.Frames(1);
    const std::vector<Color32> without = pixels();

    int differ = 0;
    // Each comparison adds 0 or 1, so the sum is the number of sampled pixels that changed.
    for (size_t i = 0; i < without.size(); ++i) differ += withLine[i] != without[i];
    EXPECT_EQ(differ, 0);
}

// The colour step's line says what the ink strip's own caption does not.
TEST(SalonMenus, TheColourStepsLineDoesNotRepeatTheInkStripsCaption) {
    SalonWorld world;
    ASSERT_TRUE(world.ColourFromStencil(0));
    world.Frames(2);
    const std::string caption = Said(world, "Canvas/Menus/InkButtonsHolder/Caption/Text");
    // Neither text may be empty. An empty caption would be found at position 0 of any line and
    // fail the search, and an empty line would pass it without saying anything.
    ASSERT_FALSE(caption.empty());
    const std::string line = Said(world, "Canvas/Instruction/Panel/Text");
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.find(caption), std::string::npos) << line;
}

TEST(SalonMenus, TooFewCoinsAreNotOffered) {
    SalonWorld world;
    // One coin short of the price, the closest balance that must be refused.
    Settings::SetInt(Wallet::kBalanceKey, CoinPrices::kDesignPrice - 1);
    world.PressDesign(3);
    world.Advance(kPopupSeconds);
    ASSERT_NE(world.Find(kQuestion), nullptr);
    EXPECT_EQ(world.Find(std::string(kChoices) + "ButtonCoins"), nullptr);
    EXPECT_NE(world.Find(std::string(kChoices) + "ButtonWatch"), nullptr);
    // Calls the purchase directly, past the missing button, to show that the menu checks the
    // balance itself. A refusal must leave both the padlock and the coins as they were.
    EXPECT_FALSE(Designs().UnlockWithCoins()) << "nor taken when asked for all the same";
    EXPECT_TRUE(Locked(world, world.DesignPath(3)));
    EXPECT_EQ(Wallet::Balance(), CoinPrices::kDesignPrice - 1);
}

TEST(SalonMenus, AFreeInkBecomesTheBrushAndTintsTheMachine) {
    SalonWorld world;
    TattooSalonGameplay& salon = world.salon();
    ASSERT_TRUE(world.ColourFromStencil(0));
    EXPECT_EQ(salon.paintEngine->paintColor, (Color32{255, 0, 0, 255})) << "red until an ink is chosen";
    const std::string inks = salontest::kInkButtons;
    world.TapObject(inks + "/Ink2");
    // The ink table holds Color values while the brush holds a Color32, so the expected value goes
    // through the same conversion. The machine's tint is compared with the unconverted entry.
    const Color32 chosen(salon::kInks[2]);
    EXPECT_EQ(salon.paintEngine->paintColor, chosen);
    EXPECT_EQ(salon.tattooMachineInkColor->color, salon::kInks[2]);
    world.Advance(0.6f);
    world.TapObject(inks + "/Ink1");  // locked
    // A tap on a locked ink only opens the question, so the brush must keep the ink chosen before
    // it.
    EXPECT_EQ(salon.paintEngine->paintColor, chosen);
    EXPECT_EQ(engine::World::FindObjectOfType<InkMenuScript>()->inkToUnlock, 1);
    EXPECT_EQ(Said(world, "Canvas/PopUps/PopUpUnlock/AnimationHolder/Body/ContentHolder/Question"),
              text::Say(text::Line::UnlockInkQuestion));
    world.Advance(kPopupSeconds);
    world.TapObject(std::string(kChoices) + "ButtonNotNow");
    world.Advance(kPopupSeconds);
    // Another ink than the one in use, so that an ignored tap would leave the brush at Ink2 and be
    // noticed.
    world.TapObject(inks + "/Ink0");
    EXPECT_EQ(salon.paintEngine->paintColor, Color32(salon::kInks[0])) << "input was free again";
}

// The on-screen x of a strip's button.
float ButtonX(SalonWorld& world, const std::string& strip, int k) {
    // Buttons are picked by their order among the content's children, so k is a position in the
    // strip and not part of a name.
    const std::string buttons = strip + "/ScrollView/Content";
    Transform& content = world.Find(buttons)->transform();
    return world.ScreenPointOf(content.GetChild(k)->gameObject()).x;
}

// The two strips as a player meets them: the designs at the start, the inks when colouring.
struct StripCase {
    const char* strip;
    // Whether the visit has to be taken to colouring before the strip is there to be tested.
    bool bInks;
    float holdSpeed;  // normalised position per second
};
const StripCase kStrips[] = {{salontest::kDesignStrip, false, 3.f / 29}, {"Canvas/Menus/InkButtonsHolder", true, 4.f / 18}};

// Reaches either strip's menu through the shared base class, so one test body can serve both.
ButtonStripMenu& MenuOf(SalonWorld& world, const StripCase& c) {
    return *world.Find(c.strip)->GetComponent<ButtonStripMenu>();
}

TEST(SalonMenus, ATapOnAnArrowMovesTheStripByExactlyOneButton) {
    for (const StripCase& c : kStrips) {
        SalonWorld world;
        if (c.bInks) {
            ASSERT_TRUE(world.ColourFromStencil(0));
        }
        world.Advance(1.5f);  // the strip has slid in
        // The distance between neighbouring buttons is measured on screen, so the test holds for
        // either strip whatever its button size and spacing.
        const float pitch = ButtonX(world, c.strip, 1) - ButtonX(world, c.strip, 0);
        const float start = ButtonX(world, c.strip, 0);
        const Vector2 right = world.ScreenPointOf(*world.Find(std::string(c.strip) + "/ArrowRight"));
        const Vector2 left = world.ScreenPointOf(*world.Find(std::string(c.strip) + "/ArrowLeft"));
        world.Tap(right);
        world.Advance(1);
        // The right arrow moves the content to the left, so the first button's x falls by one
        // pitch.
        EXPECT_NEAR(ButtonX(world, c.strip, 0), start - pitch, 0.5f) << c.strip;
        world.Tap(right);
        world.Advance(0.05f);
        world.Tap(right);  // a second tap while the first still moves adds its button
        world.Advance(1);
        // One button from the first tap and two from the quick pair make three. A second tap that
        // restarted the move from where the strip then stood would end short of that.
        EXPECT_NEAR(ButtonX(world, c.strip, 0), start - 3 * pitch, 0.5f) << c.strip;
        world.Tap(left);
        world.Advance(1);
        EXPECT_NEAR(ButtonX(world, c.strip, 0), start - 2 * pitch, 0.5f) << c.strip;
        // The strip stands two buttons in, so the third tap asks for more than there is and has to
        // end exactly at the start.
        world.Tap(left);
        world.Tap(left);
        world.Tap(left);
        world.Advance(1);
        EXPECT_NEAR(ButtonX(world, c.strip, 0), start, 0.5f) << c.strip << ": never past the first button";
    }
}

TEST(SalonMenus, HoldingAnArrowScrollsAtTheStripsSpeedToItsEndAndStopsWhenLetGo) {
    for (const StripCase& c : kStrips) {
        SalonWorld world;
        if (c.bInks) {
            ASSERT_TRUE(world.ColourFromStencil(0));
        }
        world.Advance(1.5f);  // the strip has slid in
        ButtonStripMenu& menu = MenuOf(world, c);
        ScrollRect& scroll = *menu.scrollRect;
        world.Press(world.ScreenPointOf(*world.Find(std::string(c.strip) + "/ArrowRight")));
        // A press turns into a scroll only after kHoldSeconds. Measuring starts a little later, so
        // that the following second holds nothing but steady scrolling.
        world.Advance(ButtonStripMenu::kHoldSeconds + 0.1f);
        const float from = scroll.horizontalNormalizedPosition();
        world.Advance(1);
        EXPECT_NEAR(menu.speedSubMenu, c.holdSpeed, 1e-6f) << c.strip;
        EXPECT_NEAR(scroll.horizontalNormalizedPosition() - from, c.holdSpeed, 0.005f) << c.strip;
        // Longer than the slower strip needs from end to end, about 9.7 seconds, so both must be
        // resting against their end while the arrow is still held.
        world.Advance(10);
        EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 1) << c.strip;
        world.Release();
        EXPECT_EQ(menu.scrollMenu, "");
        world.Press(world.ScreenPointOf(*world.Find(std::string(c.strip) + "/ArrowLeft")));
        world.Advance(1);
        world.Release();
        const float stopped = scroll.horizontalNormalizedPosition();
        EXPECT_LT(stopped, 1);
        world.Advance(0.5f);
        // Exact equality is intended: once the arrow is let go the strip may not glide on at all.
        EXPECT_EQ(scroll.horizontalNormalizedPosition(), stopped) << c.strip;
    }
}

// The screen rect of an object.
Rect ScreenRect(const SceneObject& obj) {
    // Corners 0 and 2 lie opposite each other and are taken as the low and the high one, so the
    // result is right only for objects that aren't rotated on screen.
    Vector3 corners[4];
    obj.transformAs<RectTransform>()->GetWorldCorners(corners);
    const Vector2 lo = RectTransformUtility::WorldToScreenPoint(nullptr, corners[0]);
    const Vector2 hi = RectTransformUtility::WorldToScreenPoint(nullptr, corners[2]);
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// At either end of a strip the end button shows whole and takes a tap at both its edges;
// along the row, wherever the pointer meets a button the arrows never cover it: they sit on
// the strip's end caps, under which the buttons slide.
TEST(SalonMenus, TheArrowsSitBesideTheButtonsNeverOverThem) {
    for (const StripCase& c : kStrips) {
        SalonWorld world;
        if (c.bInks) {
            ASSERT_TRUE(world.ColourFromStencil(0));
        }
        world.Advance(1.5f);  // the strip has slid in
        ButtonStripMenu& menu = MenuOf(world, c);
        Transform& content = world.Find(std::string(c.strip) + "/ScrollView/Content")->transform();
        const Rect left = ScreenRect(*world.Find(std::string(c.strip) + "/ArrowLeft"));
        const Rect right = ScreenRect(*world.Find(std::string(c.strip) + "/ArrowRight"));
        // The first hit is the object that would receive a touch at that point; null means that
        // nothing there takes the pointer.
        const auto topAt = [&](Vector2 at) {
            std::vector<RaycastResult> hits;
            EventSystem::current()->RaycastAll(at, hits);
            return hits.empty() ? nullptr : &hits.front().gameObject->transform();
        };
        for (float position : {0.f, 0.5f, 1.f}) {
            menu.scrollRect->SetHorizontalNormalizedPosition(position);
            world.Frames(1);
            const float y = world.ScreenPointOf(content.GetChild(0)->gameObject()).y;
            // Along the row, an arrow takes the pointer only outside the window where the
            // buttons show.
            const Rect window = ScreenRect(*world.Find(std::string(c.strip) + "/ScrollView"));
            // Steps across the 720 pixel wide screen, from x 2 to x 718, at the height of the
            // buttons' centres.
            for (float x = 2; x < 720; x += 4) {
                const Transform* top = topAt({x, y});
                ASSERT_NE(top, nullptr);
                // rfind with start position 0 can match only at the very beginning, so this asks
                // whether the name starts with Arrow.
                const bool bArrow = top->gameObject().name.rfind("Arrow", 0) == 0;
                EXPECT_FALSE(bArrow && window.Contains({x, y})) << c.strip << " at " << position << ", x " << x;
            }
            // Halfway along, neither end button is at rest beside an arrow, so the edge checks
            // apply to positions 0 and 1 only.
            if (position == 0.5f) continue;
            const Transform& end = *content.GetChild(position == 0 ? 0 : content.childCount() - 1);
            const Rect whole = ScreenRect(end.gameObject());
            EXPECT_GT(whole.x, left.xMax()) << c.strip << " at " << position;
            EXPECT_LT(whole.xMax(), right.x) << c.strip << " at " << position;
            // Four pixels inside each edge. The hit may be a part of the button, such as its
            // picture, so being a descendant of the button is enough.
            for (float x : {whole.x + 4, whole.xMax() - 4})
                EXPECT_TRUE(topAt({x, y})->IsChildOf(end)) << c.strip << " at " << position << ": its edge is covered";
        }
    }
}

// Runs in a bare engine world, with plain objects as buttons, because the speed depends on nothing
// but the kind of strip and the number of children.
TEST(SalonMenus, ScrollSpeedFollowsTheHiddenButtons) {
    engine::testing::World world;
    struct Case {
        bool inks;
        int buttons;
        float speed;
    };
    // With nothing hidden the speed is 1. Otherwise it is 3 / (count - 3) for designs and 4 /
    // (count - 4) for inks, so one hidden button gives 3 or 4.
    const Case cases[] = {{false, 3, 1}, {false, 4, 3}, {false, 32, 3.f / 29}, {true, 4, 1}, {true, 5, 4}, {true, 22, 4.f / 18}};
    for (const Case& c : cases) {
        SceneObject& holder = SceneObject::Create("Holder");
        for (int k = 0; k < c.buttons; ++k) SceneObject::Create("Button", &holder.transform());
        ButtonStripMenu* menu = nullptr;
        if (c.inks) {
            auto& inks = SceneObject::Create("Inks").AddComponent<InkMenuScript>();
            inks.InkButtonsHolder = holder.transform();
            menu = &inks;
        } else {
            auto& designs = SceneObject::Create("Designs").AddComponent<DecorationsMenuScript>();
            designs.DecorationsButtonsHolder = holder.transform();
            menu = &designs;
        }
        // The holder is assigned after the component is added and no frame runs, so the press
        // itself must count the buttons and set the speed.
        menu->ButtonPointerDown("MoveRight");
        EXPECT_FLOAT_EQ(menu->speedSubMenu, c.speed) << (c.inks ? "inks " : "designs ") << c.buttons;
    }
}

TEST(SalonMenus, DragThresholdIsHalfACentimetreOfTheScreen) {
    SalonWorld world;
    // 62 and not 63: the fraction is dropped, not rounded.
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 62);  // 0.5 × 320 ÷ 2.54 = 62.99
    world.SetDpi(160);
    // The scene is loaded again so that the threshold is worked out for the new density: 0.5 × 160
    // ÷ 2.54 = 31.5, which gives 31.
    world.LoadScene("TattooSalon");
    world.Frames(2);
    EXPECT_EQ(EventSystem::current()->pixelDragThreshold, 31);
}

}  // namespace
