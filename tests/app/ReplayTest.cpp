#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "app/GameProcess.h"

// A recorded run, played back, is the same run: the same scenes in the same order and
// the same screenshots byte for byte. This is the longest run the bot plays; a damaged
// file or one from another build stops with an error that names the file and the frame.

namespace {

namespace fs = std::filesystem;
using apptest::RunGame;
using apptest::TempDir;

// Keyed by file name alone, so shots from two different folders can be matched up. The folder must
// exist, since directory_iterator throws on a missing one.
std::map<std::string, std::string> Screenshots(const fs::path& dir) {
    std::map<std::string, std::string> shots;
    for (const auto& entry : fs::directory_iterator(dir))
        shots[entry.path().filename().string()] = apptest::ReadFile(entry.path());
    return shots;
}

// Reads the scene order out of the log: "Screenshot /tmp/a/003-HomeScene.png" adds "HomeScene". A
// scene shot twice is listed twice.
std::vector<std::string> ScenesLoaded(const std::string& log) {
    std::vector<std::string> scenes;
    static const std::regex loaded(R"(Screenshot \S*/\d+-([A-Za-z]+)\.png)");
    for (std::sregex_iterator it(log.begin(), log.end(), loaded), end; it != end; ++it) scenes.push_back((*it)[1]);
    return scenes;
}

TEST(Replay, TheBotsWholeRunPlaysBackTheSame) {
    TempDir tmp;
    const auto recorded = RunGame({"--headless", "--autoplay", "--seed", "77", "--data-dir", tmp / "data",
                                   "--screenshots", tmp / "recorded", "--record", tmp / "run.replay"},
                                  tmp / "record.log");
    ASSERT_TRUE(recorded.bExited && recorded.code == 0) << recorded.output;
    const auto replayed =
        RunGame({"--replay", tmp / "run.replay", "--screenshots", tmp / "replayed"}, tmp / "replay.log");
    ASSERT_TRUE(replayed.bExited && replayed.code == 0) << replayed.output;

    const auto scenes = ScenesLoaded(recorded.output);
    // Without this floor, two runs that both took no screenshots would compare as equal.
    EXPECT_GE(scenes.size(), 5u) << "the bot's run got nowhere:\n" << recorded.output;
    EXPECT_EQ(ScenesLoaded(replayed.output), scenes);
    const auto before = Screenshots(tmp.path / "recorded"), after = Screenshots(tmp.path / "replayed");
    // Equal counts, together with every recorded name being found below, mean that neither run has
    // an extra shot.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [name, bytes] : before) {
        ASSERT_TRUE(after.count(name)) << name << " was not taken again";
        // Compared inside EXPECT_TRUE so that a mismatch prints the name and not the raw image
        // bytes.
        EXPECT_TRUE(after.at(name) == bytes) << name << " differs";
    }
    // The player's own store is the recorded run's business only: the replay's is its own.
    EXPECT_FALSE(fs::exists(tmp.path / "replayed" / "settings.db"));
}

TEST(Replay, ADamagedOrForeignFileStopsWithTheFileAndTheFrame) {
    TempDir tmp;
    ASSERT_EQ(RunGame({"--headless", "--frames", "200", "--seed", "5", "--data-dir", tmp / "data", "--record",
                   tmp / "good.replay"},
                  tmp / "record.log")
                  .code,
              0);
    const std::string good = apptest::ReadFile(tmp.path / "good.replay");
    const size_t build = good.find("build ");
    // The first "\nf " begins frame 0, so 150 further steps reach frame 150; the +1 skips the
    // newline and leaves the offset on the "f". The 200 recorded frames leave room for this.
    const size_t frame150 = [&] {
        size_t at = good.find("\nf ");
        for (int i = 0; i < 150; ++i) at = good.find("\nf ", at + 1);
        return at + 1;
    }();
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;
    };
    // The cut keeps four bytes of frame 150's line and no newline. The damaged frame is inserted
    // ahead of the real one, so it is read in its place.
    const std::vector<Case> cases = {
        {"another build", good.substr(0, build) + "build 0.0.1+elsewhere" + good.substr(good.find('\n', build)),
         "frame 0: recorded by build 0.0.1+elsewhere"},
        {"cut short in a line", good.substr(0, frame150 + 4), "damaged at frame 150: the file ends in the middle"},
        {"a damaged frame", good.substr(0, frame150) + "f zz\n" + good.substr(frame150), "damaged at frame 150"},
        {"not a replay at all", "\x89PNG\r\n\x1a\n", "damaged at header: not a replay file"},
    };
    for (const Case& c : cases) {
        const std::string file = tmp / "damaged.replay";
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the game opens the file.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto o = RunGame({"--replay", file}, tmp / "replay.log");
        EXPECT_TRUE(o.bExited) << c.what << ": " << o.output;
        EXPECT_EQ(o.code, 1) << c.what;
        EXPECT_NE(o.output.find("replay " + file + ": " + c.error), std::string::npos) << c.what << ":\n" << o.output;
    }
}

// The most memory the game used playing `args` back, in kilobytes.
long PeakKilobytes(const std::vector<std::string>& args, const std::string& logFile) {
    const pid_t pid = apptest::Start(args, logFile);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

// A replay is read as it plays: a run of millions of frames costs no more memory than a
// short one (a whole file held in memory once took ten times its size).
TEST(Replay, ALongFileIsReadAsItPlays) {
    TempDir tmp;
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--seed", "5", "--data-dir", tmp / "data", "--record",
                       tmp / "short.replay"},
                      tmp / "record.log")
                  .code,
              0);
    std::string run = apptest::ReadFile(tmp.path / "short.replay");
    run.erase(run.rfind("end "));  // a run cut off: it plays as far as it goes
    {
        std::ofstream out(tmp.path / "long.replay", std::ios::binary);
        out << run;
        const std::string frame = "f 3c888889\ne 1 43b40000 44200000 0 0 0\n";
        for (int i = 0; i < 1500000; ++i) out << frame;  // about 60 MB
    }
    const long shortPeak = PeakKilobytes({"--replay", tmp / "short.replay"}, tmp / "short.log");
    const long longPeak = PeakKilobytes({"--replay", tmp / "long.replay", "--frames", "30"}, tmp / "long.log");
    ASSERT_GT(shortPeak, 0) << apptest::ReadFile(tmp.path / "short.log");
    ASSERT_GT(longPeak, 0) << apptest::ReadFile(tmp.path / "long.log");
    EXPECT_LT(longPeak, shortPeak + 16 * 1024) << "a 60 MB replay took " << (longPeak - shortPeak) / 1024
                                               << " MB more than a short one";
}

}  // namespace
