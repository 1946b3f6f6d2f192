#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "app/GameProcess.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"

// The game killed outright (SIGKILL: no handler, no save at exit) at random moments of
// the bot's whole play-through, many times over in one store: each time the store still
// opens as it is, nothing that was saved before is lost, and the game boots to its home
// screen again. The moments are drawn from a fixed seed.

namespace {

namespace fs = std::filesystem;
using engine::Settings;

// Fewer in the sanitizer build, where each boot takes seconds.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 3;
#else
constexpr int kKills = 6;
#endif
// The bot's run takes about this long in the plain build; the sanitizer build is slower
// and is killed earlier in its run, which is as good a moment.
constexpr int kLongestRunMs = 700;

struct Stored {
    int starts = 0;
    int sound = -1, music = -1;
    std::string unlocked;
};

// The start counter goes up by one a start, or back to 0 when the sixth start asks for a
// rating; a killed start may not have saved its count.
bool CountFollows(int before, int after, bool bKilled) {
    return (bKilled && after == before) || after == before + 1 || (after == 0 && before + 1 >= 6);
}

// Reads the store as the next start of the game will; false when it logs an error.
bool ReadStore(const std::string& dir, Stored& out) {
    int errors = 0;
    const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Error) ++errors;
    });
    Settings::Open(dir);
    out.starts = Settings::GetInt("appStartedNumber");
    out.sound = Settings::GetInt("SoundOn", -1);
    out.music = Settings::GetInt("MusicOn", -1);
    out.unlocked = Settings::GetString("Data0");
    Settings::Close();
    engine::Log::RemoveSink(sink);
    return errors == 0;
}

TEST(KillSafety, NoKillLosesASaveOrStopsTheNextBoot) {
    apptest::TempDir tmp;
    const std::string store = tmp / "store";
    // Saves completed before the first kill: the notice accepted, both sound switches off,
    // one design unlocked.
    Settings::Open(store);
    Settings::SetInt("concent", 1);
    Settings::SetInt("SoundOn", 0);
    Settings::SetInt("MusicOn", 0);
    Settings::SetString("Data0", "0;3");
    ASSERT_TRUE(Settings::Save());
    Settings::Close();

    std::mt19937 moments(20261224);
    Stored before;
    ASSERT_TRUE(ReadStore(store, before));
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const int afterMs = static_cast<int>(moments() % kLongestRunMs);
        const pid_t game = apptest::Start({"--headless", "--autoplay", "--data-dir", store}, tmp / "run.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        ::kill(game, SIGKILL);
        apptest::Wait(game, tmp / "run.log");

        Stored after;
        EXPECT_TRUE(ReadStore(store, after)) << "the store did not open cleanly after a kill at " << afterMs << " ms";
        EXPECT_EQ(after.sound, 0);
        EXPECT_EQ(after.music, 0);
        EXPECT_EQ(after.unlocked, "0;3");
        EXPECT_TRUE(CountFollows(before.starts, after.starts, true)) << before.starts << " -> " << after.starts;

        const std::string shots = tmp / ("boot" + std::to_string(kill));
        const auto boot = apptest::RunGame(
            {"--headless", "--frames", "600", "--data-dir", store, "--screenshots", shots}, tmp / "boot.log");
        EXPECT_TRUE(boot.bExited && boot.code == 0) << boot.output;
        bool bHome = false;
        for (const auto& entry : fs::directory_iterator(shots))
            bHome = bHome || entry.path().filename().string().ends_with("-HomeScene.png");
        EXPECT_TRUE(bHome) << "the game did not boot to its home screen:\n" << boot.output;
        ASSERT_TRUE(ReadStore(store, before));
        EXPECT_TRUE(CountFollows(after.starts, before.starts, false)) << after.starts << " -> " << before.starts;
    }
}

}  // namespace
