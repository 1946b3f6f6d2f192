#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/platform/InputEvent.h"
#include "game/GameWorld.h"
#include "game/boot/SplashScene.h"
#include "game/boot/SplashScreen.h"

using namespace engine;
using gametest::GameWorld;

namespace {

// A data directory that outlives one run of the game, as a phone's storage does.
struct Storage {
    std::string dir;
    Storage() {
        std::string pattern = (std::filesystem::temp_directory_path() / "inkparlour-boot-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~Storage() { std::filesystem::remove_all(dir); }
};

SplashScreen* Splash() { return engine::World::FindObjectOfType<SplashScreen>(); }

// Starts the app and waits until the notice scene has started.
bool StartUntilSplash(GameWorld& world) {
    world.LoadScene("Intro");
    if (!world.WaitForScene("Splash", 5)) return false;
    world.Frames(1);
    return true;
}

TEST(Boot, FirstStartShowsTheNoticeThenLoadsHomeAfterTheBar) {
    Storage storage;
    GameWorld world(gametest::FreshOptions(storage.dir));
    ASSERT_TRUE(StartUntilSplash(world));
    ASSERT_NE(Splash(), nullptr);
    EXPECT_NE(world.Find("Canvas/PrivacyPanel"), nullptr);
    EXPECT_EQ(world.Find("Canvas/Logo"), nullptr);
    EXPECT_FALSE(Splash()->Ad_Manager->activeSelf());

    world.TapObject("Canvas/PrivacyPanel/OkButton");
    EXPECT_EQ(Settings::GetInt("concent"), 1);
    EXPECT_TRUE(Splash()->Ad_Manager->activeSelf());
    EXPECT_EQ(world.Find("Canvas/PrivacyPanel"), nullptr);
    EXPECT_NE(world.Find("Canvas/Logo"), nullptr);

    ASSERT_TRUE(world.WaitForScene("Start", 5));
    const float barStarted = world.elapsed();
    ASSERT_TRUE(world.WaitForScene("HomeScene", 5));
    // Twenty steps of 0.15 s; the load lands at the start of the following frame.
    EXPECT_NEAR(world.elapsed() - barStarted, 3.0f, 1.5f * world.frameSeconds());
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), 1);
}

TEST(Boot, SecondStartSkipsTheNoticeAndCountsTheStart) {
    Storage storage;
    {
        GameWorld first(gametest::FreshOptions(storage.dir));
        ASSERT_TRUE(StartUntilSplash(first));
        first.TapObject("Canvas/PrivacyPanel/OkButton");
        ASSERT_TRUE(first.WaitForScene("HomeScene", 10));
    }  // a normal exit saves the store
    GameWorld second(gametest::FreshOptions(storage.dir));
    ASSERT_TRUE(StartUntilSplash(second));
    EXPECT_EQ(second.Find("Canvas/PrivacyPanel"), nullptr);
    EXPECT_NE(second.Find("Canvas/Logo"), nullptr);
    EXPECT_TRUE(Splash()->Ad_Manager->activeSelf());
    ASSERT_TRUE(second.WaitForScene("HomeScene", 10));
    EXPECT_EQ(Settings::GetInt("appStartedNumber"), 2);
}

TEST(Boot, AKillInTheBackgroundAfterTheNoticesOkKeepsTheConsent) {
    for (InputEventType leaving : {InputEventType::FocusLost, InputEventType::Pause}) {
        SCOPED_TRACE(leaving == InputEventType::Pause ? "paused" : "focus lost");
        Storage storage;
        // The first run: OK, then the app goes to the background, where the phone ends it
        // without a quit.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            GameWorld first(gametest::FreshOptions(storage.dir));
            if (!StartUntilSplash(first)) _exit(1);
            first.TapObject("Canvas/PrivacyPanel/OkButton");
            first.backend().Inject({leaving});
            first.Frames(1);
            kill(getpid(), SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        GameWorld second(gametest::FreshOptions(storage.dir));
        ASSERT_TRUE(StartUntilSplash(second));
        EXPECT_EQ(second.Find("Canvas/PrivacyPanel"), nullptr) << "the notice came back";
        EXPECT_NE(second.Find("Canvas/Logo"), nullptr);
    }
}

TEST(Boot, TheStartCounterCountsEachStartAndStopsAtItsMaximum) {
    struct Case {
        const char* name;
        std::optional<int> stored;
        int counted;
        int warnings;
    };
    const std::vector<Case> cases = {
        {"first start", std::nullopt, 1, 0},
        {"second start", 1, 2, 0},
        {"one below the maximum", INT_MAX - 1, INT_MAX, 0},
        {"at the maximum", INT_MAX, INT_MAX, 0},
        // A count below zero is no count of starts: read as 0, with one warning.
        {"stored negative", -5, 1, 1},
        {"stored at the minimum", INT_MIN, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld world;
        if (c.stored) Settings::SetInt("appStartedNumber", *c.stored);
        world.LoadScene("Start");
        world.Frames(1);
        EXPECT_EQ(Settings::GetInt("appStartedNumber"), c.counted);
        ASSERT_NE(engine::World::FindObjectOfType<SplashScene>(), nullptr);
        EXPECT_EQ(engine::World::FindObjectOfType<SplashScene>()->appStartedNumber, c.counted);
        EXPECT_EQ(world.LogCount(engine::LogLevel::Warning), c.warnings);
    }
}

TEST(Boot, PrivacyPolicyOpensItsAddressInTheBrowser) {
    GameWorld world;
    std::vector<std::string> opened;
    Application::SetUrlOpenerForTests([&](const std::string& url) { opened.push_back(url); });
    world.LoadScene("Splash");
    world.Frames(1);
    world.TapObject("Canvas/PrivacyPanel/PrivacyButton");
    Application::SetUrlOpenerForTests(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].rfind("https://", 0), 0u);
    EXPECT_TRUE(world.InScene("Splash"));
}

}  // namespace
