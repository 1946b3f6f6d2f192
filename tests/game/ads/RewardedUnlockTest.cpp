#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/gfx/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/GameWorld.h"
#include "game/ads/AdsWorld.h"
#include "game/ads/StandInSalon.h"
#include "game/ads/house/HouseAdScreen.h"
#include "game/kit/PlayerText.h"
#include "game/salon/SalonLook.h"
#include "game/salon/SalonTools.h"
#include "game/salon/TattooSalonGameplay.h"
#include "game/state/GameData.h"
#include "paint/Tintoro.h"

using namespace engine;
using gametest::AdsWorld;
using gametest::GameWorld;
using platform::AdFormat;

namespace {

// ---- the reward's way back, with the scripted network ---------------------------------

TEST(RewardDelivery, GoesToTheMenuEachFlagNamesOnlyInTheSalonAndClearsTheFlagsThere) {
    // A reward goes to the menu whose flag is set, and to both when both are. Outside the salon
    // there is no menu to receive it, and the flag is expected to stay set.
    struct Case {
        const char* what;
        bool bTattoo, bInk, bInSalon;
        int decorationRewards, inkRewards;
        bool bFlagsCleared;
    };
    const Case cases[] = {
        {"design in the salon", true, false, true, 1, 0, true},
        {"ink in the salon", false, true, true, 0, 1, true},
        {"both flags in the salon", true, true, true, 1, 1, true},
        {"design outside the salon", true, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        AdsWorld world;
        gametest::RegisterStandInSalon();
        SceneRegistry::Add("Elsewhere", [] { kit::MainCamera(); });
        world.Initialise();
        // Loaded before the scene changes, so the ad and the controller both have to survive the
        // change for the show below to work.
        auto ad = world.ads->CompleteLoad(AdFormat::Rewarded);
        world.LoadScene(c.bInSalon ? "TattooSalon" : "Elsewhere");
        world.Frames(2);
        GoogleAdMobController& admob = world.admob();
        admob.bVideoTattoo = c.bTattoo;
        admob.bVideoInk = c.bInk;
        admob.ShowRewardedAd();
        ASSERT_EQ(ad->showCount, 1) << c.what;
        if (c.bInSalon) {
            gametest::DecorationsMenu().itemToUnlock = 1;
            gametest::InkMenu().itemToUnlock = 3;
        }
        ad->EarnReward(1);
        EXPECT_TRUE(world.LogContains("VIDEO REWARDED")) << c.what;
        EXPECT_TRUE(world.LogContains("Rewarded ad granted a reward: 1")) << c.what;
        // The menus exist in the salon scene only, and the helpers dereference what they find.
        if (c.bInSalon) {
            EXPECT_EQ(gametest::DecorationsMenu().rewards, c.decorationRewards) << c.what;
            EXPECT_EQ(gametest::InkMenu().rewards, c.inkRewards) << c.what;
        }
        EXPECT_EQ(!admob.bVideoTattoo && !admob.bVideoInk, c.bFlagsCleared) << c.what;
    }
}

TEST(RewardDelivery, NoVideoReadyOnlyLogsAndStartsALoad) {
    AdsWorld world;
    world.Initialise();
    // Uses up the preload from the start-up sequence, so the one pending load counted below is the
    // one that the failed show started.
    world.ads->FailLoad(AdFormat::Rewarded, {3, "No fill."});
    world.admob().bVideoTattoo = true;
    world.admob().ShowRewardedAd();
    EXPECT_TRUE(world.LogContains("reward ad is not ready yet."));
    EXPECT_EQ(world.ads->PendingLoads(AdFormat::Rewarded), 1);
    EXPECT_TRUE(world.admob().bVideoTattoo) << "the asking menu's flag stays";
    EXPECT_TRUE(world.vesta->shows.empty()) << "no fallback for rewarded videos";
}

// ---- end to end, with the demo network, in the real salon ------------------------------

// The game as a player who accepted the notice has it, in the salon at its first place.
void OpenSalonWithDemoAds(GameWorld& world) {
    // Set before Intro loads, so that the game starts as if the notice had been answered earlier.
    Settings::SetInt("concent", 1);
    world.LoadScene("Intro");
    world.Frames(1);
    world.LoadScene("Splash");
    world.Frames(3);
    // The choices must be in place before the salon loads, because its scene is built for them.
    GameData::selectedModel = 0;
    GameData::selectedLocation = 1;
    world.LoadScene("TattooSalon");
    world.Advance(1.6f);  // the cover opens; the demo network fills its preloads meanwhile
}

constexpr const char* kWatch = "Canvas/PopUps/PopUpUnlock/AnimationHolder/Body/ContentHolder/Choices/ButtonWatch";

struct SalonWithDemoAds : GameWorld {
    explicit SalonWithDemoAds(std::string dataDir) : GameWorld(gametest::FreshOptions(std::move(dataDir))) {
        OpenSalonWithDemoAds(*this);
    }
    // Design k's lock icon (the button's child 1) is on screen.
    bool LockShown(int k) {
        SceneObject* button = Find(DesignButton(k));
        return button && button->transform().GetChild(1)->gameObject().activeInHierarchy();
    }
    static std::string DesignButton(int k) {
        return "Canvas/Menus/TattooButtonsHolder/ScrollView/Content/Design" + std::to_string(k);
    }
    // Answers the unlock question with Watch, once it has opened (and had its picture taken).
    void Watch(const std::string& shot = {}) {
        Advance(0.4f);
        if (!shot.empty()) Shot(shot);
        TapObject(kWatch);
    }
    // Does nothing unless the environment variable SALON_AD_SHOTS names a directory.
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("SALON_AD_SHOTS")) Screenshot(std::string(dir) + "/" + name + ".png");
    }
};

// A directory of its own for each test, removed with everything in it at the end. Declare it
// before the world that uses it: locals are destroyed in reverse order, so the world is gone
// before its files are.
struct Storage {
    std::string dir;
    Storage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkparlour-ads-XXXXXX").string();
        // mkdtemp writes the unique name over the X characters in place, which is why the pattern
        // is a modifiable string.
        dir = mkdtemp(pattern.data());
    }
    ~Storage() { std::filesystem::remove_all(dir); }
};

constexpr const char* kHouseAdClose = "HouseAd/Card/ButtonClose";
// The unlocked designs as Data1 stores them: the even numbers from 0 to 30, plus 1. Design 3 is
// still locked in this list.
constexpr const char* kFreshPlusDesign1 = "0;1;2;4;6;8;10;12;14;16;18;20;22;24;26;28;30";

TEST(RewardedUnlock, AVideoWatchedToTheEndUnlocksTheDesignForGood) {
    Storage storage;
    {
        SalonWithDemoAds world(storage.dir);
        ASSERT_TRUE(world.LockShown(1));
        world.TapObject(SalonWithDemoAds::DesignButton(1));
        EXPECT_EQ(world.Find("HouseAd"), nullptr) << "asked first";
        world.Watch("unlock-question");
        world.Frames(2);
        ASSERT_NE(world.Find("HouseAd"), nullptr) << "the rewarded house ad is on screen";
        world.Advance(2);
        world.Shot("house-ad-rewarded");
        EXPECT_TRUE(world.LockShown(1)) << "not before the end";
        // Two seconds have been watched already, so this ends 0.2 s after the full length.
        world.Advance(platform::HouseAdScreen::kRewardedSeconds - 2 + 0.2f);
        // Checked while the ad is still open. Leaving the game before closing it must not cost the
        // player the unlock.
        EXPECT_EQ(Settings::GetString("Data1"), kFreshPlusDesign1) << "stored as soon as it paid";
        world.TapObject(kHouseAdClose);
        world.Frames(2);
        EXPECT_EQ(world.Find("HouseAd"), nullptr);
        world.Advance(0.25f);
        world.Shot("unlock-moment");
        EXPECT_TRUE(world.LockShown(1)) << "the padlock opens after the video has gone";
        EXPECT_TRUE(world.AdvanceUntil([&] { return World::FindObjectOfType<TattooSalonGameplay>()->phase() == SalonPhase::StencilShown; }, 3))
            << "and the design is chosen";
        EXPECT_FALSE(world.LockShown(1));
        world.Shot("design-unlocked");
    }
    SalonWithDemoAds restarted(storage.dir);
    EXPECT_EQ(Settings::GetString("Data1"), kFreshPlusDesign1);
    EXPECT_FALSE(restarted.LockShown(1)) << "still unlocked after a restart";
    EXPECT_TRUE(restarted.LockShown(3));
}

// The house video covers the salon in the middle of the colouring; the design's black
// details must still lie over the ink afterwards, on screen and in the finished picture.
TEST(RewardedUnlock, AnInkWatchedForWhileColouringKeepsTheBlackDetailsOverTheInk) {
    Storage storage;
    salontest::SalonTools world(0, 1, gametest::FreshOptions(storage.dir));
    OpenSalonWithDemoAds(world);
    ASSERT_TRUE(world.ChooseDesign(0));
    // The steps depend on each other, and && stops at the first that fails; the phase printed then
    // tells where the salon got stuck.
    ASSERT_TRUE(world.Rub() && world.Peel() && world.Trace() && world.Wipe()) << PhaseNumber(world.salon().phase());
    world.Frames(2);
    constexpr int kLockedInk = 1;
    world.TapObject(std::string(salontest::kInkButtons) + "/Ink" + std::to_string(kLockedInk));
    world.Advance(0.4f);
    world.TapObject(kWatch);
    world.Frames(2);
    ASSERT_NE(world.Find("HouseAd"), nullptr);
    world.Advance(platform::HouseAdScreen::kRewardedSeconds + 0.2f);
    world.TapObject(kHouseAdClose);
    world.Advance(1.5f);
    const Color ink = salon::kInks[kLockedInk];
    ASSERT_EQ(world.salon().tattooMachineInkColor->color, ink) << "the unlocked ink is chosen";
    world.Colour();
    world.Advance(0.5f);
    // The pixels read further down come from the frame drawn here, so drawing has to be on before
    // it runs.
    world.engine().GetSystem<RenderSystem>()->bDrawFrames = true;
    world.Frames(1);

    // Inside the design's dark lines, where the ink went too: without the details on top
    // these pixels would be the ink itself.
    TattooSalonGameplay& salon = world.salon();
    const auto design = salon.images.design()->GetRawTextureData();
    const Tintoro::Tintoro& paint = *salon.paintEngine;
    const Color32 ink32(ink);
    // Dark means less than 60 percent of the ink's channel sum. For an ink that sums to 400, a
    // pixel summing to 239 counts as dark and one summing to 240 does not.
    const auto darkened = [&](int r, int g, int b) { return r + g + b < 0.6f * (ink32.r + ink32.g + ink32.b); };
    // True when the pixel and its eight neighbours are all nearly opaque and dark, which leaves
    // out the soft edges of the lines. It reads one pixel to each side, so x and y must stay
    // within 1 to 254 in the 256 by 256 design.
    const auto lineInside = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const size_t i = (static_cast<size_t>(y + dy) * 256 + (x + dx)) * 4;
                if (design[i + 3] < 250 || design[i] + design[i + 1] + design[i + 2] > 180) return false;
            }
        return true;
    };
    // Positions packed as y * 256 + x: x 5, y 2 gives 517, and 517 % 256 and 517 / 256 give back 5
    // and 2.
    std::vector<int> inked;
    for (int y = 1; y < 255; ++y)
        for (int x = 1; x < 255; ++x) {
            const size_t i = (static_cast<size_t>(y) * 256 + x) * 4;
            // Compares red and blue only, and their differences together must stay below 40.
            if (lineInside(x, y) && std::abs(paint.pixels[i] - ink32.r) + std::abs(paint.pixels[i + 2] - ink32.b) < 40)
                inked.push_back(y * 256 + x);
        }
    // Without this floor an empty list would let the picture check pass as 0 equal to 0.
    ASSERT_GT(inked.size(), 200u) << "the ink went over the lines";
    size_t seenDark = 0;
    for (int p : inked) {
        const Vector2 at = world.StencilPixelOnScreen(p % 256, p / 256);
        const Color32 seen = world.backend().PixelAt(static_cast<int>(at.x), static_cast<int>(at.y));
        seenDark += darkened(seen.r, seen.g, seen.b);
    }
    // One pixel in ten may miss on screen, where each is looked up through its projected position.
    // The picture is read at the very same index, so there all of them must be dark.
    EXPECT_GT(seenDark, inked.size() * 9 / 10) << "on screen";

    world.TapObject("Canvas/ButtonNext");
    ASSERT_TRUE(world.AdvanceUntil([] { return LevelTransition::nextLevelName == "TattooPicture"; }, 2));
    ASSERT_TRUE(GameData::UradjeneTetovaze[0]);
    const auto picture = GameData::UradjeneTetovaze[0]->GetRawTextureData();
    size_t keptDark = 0;
    for (int p : inked) {
        const size_t i = static_cast<size_t>(p) * 4;
        keptDark += darkened(picture[i], picture[i + 1], picture[i + 2]);
    }
    EXPECT_EQ(keptDark, inked.size()) << "in the picture";
}

TEST(RewardedUnlock, AVideoClosedEarlyUnlocksNothing) {
    Storage storage;
    SalonWithDemoAds world(storage.dir);
    world.TapObject(SalonWithDemoAds::DesignButton(1));
    world.Watch();
    // Long enough for the ad to be up, but short of the full length.
    world.Advance(1.5f);
    world.TapObject(kHouseAdClose);
    world.Frames(2);
    EXPECT_EQ(world.Find("Canvas/UnlockNote/Panel/Text")->GetComponent<Text>()->text,
              text::Say(text::Line::UnlockClosedEarly));
    world.Shot("unlock-closed-early");
    // Waits out the whole length after the close, so that a reward still being counted down would
    // show itself here.
    world.Advance(platform::HouseAdScreen::kRewardedSeconds);
    EXPECT_EQ(world.Find("HouseAd"), nullptr);
    EXPECT_TRUE(world.LockShown(1));
    EXPECT_EQ(Settings::GetString("Data1"), "");
    EXPECT_TRUE(world.LogContains("Rewarded ad closed."));
    EXPECT_FALSE(world.LogContains("VIDEO REWARDED"));
}

}  // namespace
