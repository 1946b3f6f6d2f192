#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_image.h>

#include "engine/app/Application.h"
#include "engine/app/Settings.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/DesktopOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/gfx/Camera.h"
#include "engine/host/CommandLine.h"
#include "engine/host/Host.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so a comparison with the expected text fails instead of throwing.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Records what OpenURL hands on, and hands addresses to the platform again afterwards.
class OpenUrl : public ::testing::Test {
protected:
    OpenUrl() {
        // The recorder holds `this`, so it must not outlive the fixture. The destructor's body
        // takes it out while `opened` still exists.
        Application::SetUrlOpenerForTests([this](const std::string& url) { opened.push_back(url); });
        Log::SetEchoToStderr(false);
    }
    ~OpenUrl() override {
        Application::SetUrlOpenerForTests({});
        Log::SetEchoToStderr(true);
    }
    std::vector<std::string> opened;
};

TEST_F(OpenUrl, OnlyWebAndStoreAddressesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // The accepted rows include a scheme in capitals. The refused ones include a web scheme with
    // no host behind it, a store scheme with nothing after the colon, and good addresses spoilt by
    // a space, a line break or a leading dash.
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/Path?q=1", true},
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"market://details?id=com.example.game", true},
        {"itms-apps://itunes.apple.com/app/id123456", true},
        {"", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"ftp://example.com", false},
        {"market:", false},
        {"-https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"/usr/bin/xterm", false},
        {"example.com", false},
    };
    for (const Case& c : cases) {
        // The recorder gathers for the whole test, so without this the count would include the
        // addresses of earlier rows.
        opened.clear();
        EXPECT_EQ(Application::IsUrlAllowed(c.url), c.allowed) << c.url;
        Application::OpenURL(c.url);
        EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
        if (c.allowed && !opened.empty()) {
            EXPECT_EQ(opened[0], c.url);
        }
    }
}

TEST_F(OpenUrl, ARefusedAddressIsLogged) {
    std::vector<std::string> lines;
    // This sink takes every level, so the size check below means one line in all, not just one
    // warning.
    const int sink = Log::AddSink([&](LogLevel, std::string_view text) { lines.emplace_back(text); });
    Application::OpenURL("file:///etc/passwd");
    Log::RemoveSink(sink);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("file:///etc/passwd"), std::string::npos);
}

// Without a recorder a checked address goes to the running platform, and without one it
// is said that nothing could open it.
TEST(OpenUrlOnThePlatform, GoesToTheBackendWhileTheGameRuns) {
    std::vector<std::string> infos, warnings;
    Log::SetEchoToStderr(false);
    // Whatever is not a warning lands in `infos`, errors included.
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        (level == LogLevel::Warning ? warnings : infos).emplace_back(text);
    });
    HeadlessBackend backend;
    Application::SetBackend(&backend);
    Application::OpenURL("https://example.com/privacy");
    // Clearing the pointer leaves the second address without a platform. Just one warning is
    // expected and it names that second address, so the first call must have given none.
    Application::SetBackend(nullptr);
    Application::OpenURL("https://example.com/after");
    Log::RemoveSink(sink);
    Log::SetEchoToStderr(true);
    EXPECT_NE(std::find(infos.begin(), infos.end(), "OpenURL (headless, not opened): https://example.com/privacy"),
              infos.end());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("https://example.com/after"), std::string::npos) << warnings[0];
}

// The desktop's opener runs as a program of its own; when it cannot start, or ends with a
// failure (no browser, a browser that will not run as this user), one line says so.
TEST(DesktopOpenerRuns, XdgOpenAndSaysWhenItFails) {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folder.
    const fs::path bin = fs::temp_directory_path() / ("opener-" + std::to_string(getpid()));
    fs::create_directories(bin);
    const fs::path seen = bin / "seen";
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\necho \"$1\" > '" << seen.string() << "'\nexit \"$OPENER_EXIT\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the setenv calls below may invalidate the pointer that getenv
    // returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    struct Case {
        const char* name;
        const char* pathVariable;
        const char* exitCode;
        const char* warning;  // empty: none
    };
    const std::vector<Case> cases = {
        {"it opens", "", "0", ""},
        {"it fails", "", "3", "xdg-open ended with status 3"},
        {"there is no opener", "/nonexistent", "0", "cannot start xdg-open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the row before would end the wait below at once and could pass for this
        // row's result.
        fs::remove(seen);
        // The PATH is replaced, not extended, so an xdg-open installed on the machine cannot be
        // found. The script still starts, as it names /bin/sh in full.
        setenv("PATH", *c.pathVariable ? c.pathVariable : bin.c_str(), 1);
        setenv("OPENER_EXIT", c.exitCode, 1);
        std::vector<std::string> warnings;
        Log::SetEchoToStderr(false);
        const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        {
            // The opener lives and dies inside this block, so whatever it logs up to its
            // destruction reaches the sink before that is removed.
            DesktopOpener opener;
            opener.Open("https://example.com/a b");
            // Waits up to 200 times 10 ms, two seconds, for the script to write its file, and
            // skips the wait where no script can run. The 50 ms after it let the process end, so
            // that Reap finds its exit status.
            for (int i = 0; i < 200 && !fs::exists(seen) && *c.pathVariable == 0; ++i) usleep(10000);
            usleep(50000);
            opener.Reap();
        }
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        setenv("PATH", path.c_str(), 1);
        if (*c.pathVariable == 0) {
            EXPECT_EQ(ReadAll(seen), "https://example.com/a b\n") << "one argument, no shell";
        }
        if (*c.warning == 0) {
            // The message is evaluated only when the check fails, so `front()` is not called on an
            // empty list.
            EXPECT_TRUE(warnings.empty()) << warnings.front();
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
            EXPECT_NE(warnings[0].find("https://example.com/a b"), std::string::npos) << warnings[0];
        }
    }
    fs::remove_all(bin);
}

// A file offered with no platform, on one that offers none (the desktop, headless), where
// it hands the file over and where the hand-over fails: the platform gets the name and the
// bytes whole, and the caller learns whether it happened; each failure says so once.
TEST(OfferFile, SaysWhetherThePlatformHandedTheFileOver) {
    // A headless platform that does offer files. It copies the bytes, because a span is only a
    // view of memory the caller owns, and `bHandOver` decides the answer it gives.
    struct Offering : HeadlessBackend {
        bool bHandOver = true;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> offers;
        bool CanOfferFiles() const override { return true; }
        bool OfferFile(const std::string& name, std::span<const uint8_t> bytes) override {
            offers.emplace_back(name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
            return bHandOver;
        }
    };
    struct Case {
        const char* name;
        bool bPlatform;  // a backend is running
        bool bOffers;    // and it offers files
        bool bHandedOver;
    };
    // The zero in fifth place shows up any handling of the data as text: that would stop after
    // four of the eight bytes.
    const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0, 1, 2, 255};
    for (const Case& c : {Case{"no platform", false, false, false}, Case{"offers none", true, false, false},
                          Case{"handed over", true, true, true}, Case{"failed", true, true, false}}) {
        HeadlessBackend plain;
        Offering offering;
        offering.bHandOver = c.bHandedOver;
        // Three platforms for four rows: none, the plain one that offers nothing, and the offering
        // one, which serves both the success and the failure.
        Application::SetBackend(!c.bPlatform ? nullptr : c.bOffers ? &offering : &plain);
        std::vector<std::string> warnings;
        Log::SetEchoToStderr(false);
        const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) warnings.emplace_back(text);
        });
        // The answer depends on the platform, not on how an offer ends: the row that fails still
        // expects true here.
        EXPECT_EQ(Application::CanOfferFiles(), c.bOffers) << c.name;
        EXPECT_EQ(Application::OfferFile("ink-parlour-2027-01-02-153005.png", bytes), c.bHandedOver) << c.name;
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        Application::SetBackend(nullptr);
        // The row that fails also counts one offer: the platform was asked, and asked only once.
        EXPECT_EQ(offering.offers.size(), c.bOffers ? 1u : 0u) << c.name;
        if (!offering.offers.empty()) {
            EXPECT_EQ(offering.offers[0].first, "ink-parlour-2027-01-02-153005.png");
            EXPECT_EQ(offering.offers[0].second, bytes);
        }
        ASSERT_EQ(warnings.size(), c.bHandedOver ? 0u : 1u) << c.name;
        if (!warnings.empty()) {
            EXPECT_NE(warnings[0].find("ink-parlour-2027-01-02-153005.png"), std::string::npos);
        }
    }
    // The last row ran with a platform that offers files, so this shows that the answer falls back
    // to false once it is gone.
    EXPECT_FALSE(Application::CanOfferFiles());
}

// Quit is given no engine, yet the one alive in this test must receive the request.
TEST(ApplicationQuit, AsksTheEngineToStop) {
    Engine engine;
    EXPECT_FALSE(engine.quitRequested());
    Application::Quit();
    EXPECT_TRUE(engine.quitRequested());
}

TEST(CommandLineFlags, ParsesEveryFlagAndRefusesTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    // A number has to fill its whole argument: `30x` is refused although it starts with digits. A
    // flag that needs a value is refused when it comes last, and so is a bare word without dashes.
    const Case cases[] = {
        {{}, true},
        {{"--headless", "--frames", "30", "--screenshot", "/tmp/a.png", "--scene", "EngineDemo"}, true},
        {{"--autoplay", "--screenshots", "shots", "--data-dir", "d", "--seed", "42"}, true},
        {{"--frames"}, false},
        {{"--frames", "ten"}, false},
        {{"--frames", "-3"}, false},
        {{"--frames", "30x"}, false},
        {{"--seed", "-1"}, false},
        {{"--fullscreen"}, false},
        {{"headless"}, false},
        // An empty name would quietly mean the player's own store or the first scene.
        {{"--data-dir", ""}, false},
        {{"--scene", ""}, false},
        {{"--record", ""}, false},
    };
    for (const Case& c : cases) {
        Host::Options options;
        std::string error;
        std::string joined;
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(CommandLine::Parse(c.args, options, error), c.ok) << joined;
        // Holds both ways: a refused line must come with an error text, and an accepted one must
        // leave the text empty.
        EXPECT_EQ(error.empty(), c.ok) << joined << ": " << error;
    }

    Host::Options options;
    std::string error;
    // Flags with and without values are mixed here, so one that took a word too many or too few
    // would spoil the fields of its neighbours.
    ASSERT_TRUE(CommandLine::Parse({"--headless", "--frames", "30", "--screenshot", "/tmp/a.png", "--scene", "Demo",
                                    "--seed", "42", "--data-dir", "d", "--autoplay", "--screenshots", "s"},
                                   options, error));
    EXPECT_TRUE(options.bHeadless);
    EXPECT_TRUE(options.bAutoplay);
    EXPECT_EQ(options.frames, 30);
    EXPECT_EQ(options.screenshotPath, "/tmp/a.png");
    EXPECT_EQ(options.screenshotsDir, "s");
    EXPECT_EQ(options.dataDir, "d");
    EXPECT_EQ(options.scene, "Demo");
    EXPECT_EQ(options.seed, 42u);
}

// Stores a mark when the app quits, to see that quitting reaches behaviours and is saved.
class QuitMark : public Behaviour {
public:
    void OnApplicationQuit() override { Settings::SetInt("quitMark", 1); }
};

// Counts its frames in the store and sends its own process a signal in the third.
class SignalsInTheThirdFrame : public Behaviour {
public:
    // Static because the scene builder creates the component with no arguments: the test sets the
    // signal here before the run starts.
    static inline int signal = SIGTERM;
    void Update() override {
        // In a fresh folder the count goes 1, 2, 3. It is stored before the signal is raised, so
        // the frame that raises it is counted too, and a run that carried on would show 4 or more.
        const int frames = Settings::GetInt("frames") + 1;
        Settings::SetInt("frames", frames);
        // The signal is delivered before raise returns. Without a handler the process would die
        // here, inside the frame, and the quit mark would never be stored.
        if (frames == 3) raise(signal);
    }
};

// Runs the host headless on a one-camera scene, in a fresh data folder.
class HostRun : public ::testing::Test {
protected:
    HostRun() {
        dir = fs::temp_directory_path() / ("gfx-host-" + std::to_string(getpid()));
        fs::create_directories(dir);
        options.bHeadless = true;
        // Every run gets this folder as its store, so no test reads or writes the player's own.
        options.dataDir = dir.string();
        Log::SetEchoToStderr(false);
    }
    ~HostRun() override {
        Log::SetEchoToStderr(true);
        fs::remove_all(dir);
    }
    // Static, so it can be handed to Run without a fixture object. The tests pass it on and leave
    // it to Host to call it.
    static void Register() {
        SceneRegistry::Add("HostTestScene", [] {
            auto& cam = SceneObject::Create("Main Camera");
            cam.transform().localPosition = {0, 0, -10};
            // The scene draws nothing over the camera's background, so this colour is what the
            // screenshot test expects in its first pixel.
            cam.AddComponent<Camera>().backgroundColor = Color32(10, 200, 30, 255);
            cam.AddComponent<QuitMark>();
        });
        SceneRegistry::Add("HostSignalScene", [] {
            auto& cam = SceneObject::Create("Main Camera");
            cam.AddComponent<Camera>();
            cam.AddComponent<QuitMark>();
            cam.AddComponent<SignalsInTheThirdFrame>();
        });
    }
    fs::path dir;
    Host::Options options;
};

TEST_F(HostRun, RunsTheFramesAndWritesTheLastOne) {
    options.frames = 3;
    options.scene = "HostTestScene";
    options.screenshotPath = (dir / "last.png").string();
    EXPECT_EQ(Host(options).Run(Register), 0);
    int w = 0, h = 0, n = 0;
    // The 4 asks for four channels whatever the file holds, so the first three bytes are red,
    // green and blue of the top left pixel. The buffer belongs to the caller and is freed below.
    stbi_uc* png = stbi_load(options.screenshotPath.c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    EXPECT_EQ(png[0], 10);
    EXPECT_EQ(png[1], 200);
    EXPECT_EQ(png[2], 30);
    stbi_image_free(png);
    Settings::Open(dir.string());
    EXPECT_EQ(Settings::GetInt("quitMark"), 1) << "OnApplicationQuit ran and the store was saved";
    Settings::Close();
}

TEST_F(HostRun, RefusesToStartWithoutItsSceneOrAssets) {
    options.frames = 1;
    options.scene = "NoSuchScene";
    EXPECT_EQ(Host(options).Run(Register), 2);
    // The scene is made a good one first, so the missing picture is the only thing left to refuse.
    // The exit code tells the two apart: 2 for the unknown scene, 1 for the asset.
    options.scene = "HostTestScene";
    options.requiredAssets = {"ui/definitely_missing.png"};
    EXPECT_EQ(Host(options).Run(Register), 1);
}

TEST_F(HostRun, AnUnknownSceneNamesTheScenesThereAreAndTouchesNoStore) {
    auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        // A directory is walked in no fixed order, so two listings can be compared only once they
        // are sorted.
        std::sort(names.begin(), names.end());
        return names;
    };
    // What is there and what it holds, down to the time of its last write.
    auto state = [this] {
        const fs::path store = dir / "settings.db";
        std::ifstream in(store, std::ios::binary);
        std::error_code ec;
        // The time catches a rewrite with the very same bytes. Where there is no store, the text
        // is empty and last_write_time returns its fixed error value instead of throwing, so
        // absent before equals absent after.
        return std::make_pair(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                              fs::last_write_time(store, ec));
    };
    struct Case {
        const char* name;
        bool bStoreThere;
    };
    for (const Case c : {Case{"a first run", false}, Case{"a store from earlier runs", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.bStoreThere) {
            Settings::Open(dir.string());
            Settings::SetInt("concent", 1);
            // Closed before the run, so that Host meets the store as an earlier run left it and
            // this process holds nothing open.
            Settings::Close();
        }
        const std::vector<std::string> filesBefore = listing();
        const auto stateBefore = state();
        std::vector<std::string> errors;
        const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        options.scene = "NoSuchScene";
        EXPECT_EQ(Host(options).Run(Register), 2);
        Log::RemoveSink(sink);

        ASSERT_EQ(errors.size(), 1u);
        // Both registered names must appear beside the wrong one, so the scenes have to be
        // registered before the start is refused.
        for (const char* name : {"NoSuchScene", "HostTestScene", "HostSignalScene"})
            EXPECT_NE(errors[0].find(name), std::string::npos) << errors[0];
        EXPECT_EQ(listing(), filesBefore);
        EXPECT_TRUE(state() == stateBefore) << "the store was written";
    }
}

TEST_F(HostRun, SigtermSigintAndSighupEndTheRunWithTheQuitThatSaves) {
    struct Case {
        const char* name;
        bool bHeadless;
        int signal;
    };
    const std::vector<Case> cases = {
        {"headless, SIGTERM", true, SIGTERM},
        {"headless, SIGINT", true, SIGINT},
        {"window, SIGTERM", false, SIGTERM},
        {"window, SIGINT", false, SIGINT},
        {"headless, SIGHUP", true, SIGHUP},
        {"window, SIGHUP", false, SIGHUP},
    };
    options.scene = "HostSignalScene";
    options.frames = 600;  // a run the signal does not end stops here, with the wrong count
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        options.bHeadless = c.bHeadless;
        // Set before the fork, because the child works on its own copy of memory as it is at that
        // moment.
        SignalsInTheThirdFrame::signal = c.signal;
        // Each run gets a process of its own: a signal left unhandled would otherwise end the
        // whole test program.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // SDL's dummy drivers let the window rows run on a machine with no display or sound.
            // They are set in the child only, so the test program's environment stays as it was.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // Leaves at once with Run's result as the exit status. Returning instead would send
            // the child on through the loop and the fixture's destructor, which deletes the folder
            // the parent is about to read.
            _exit(Host(options).Run(Register));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // An exit status exists only for a process that ended by itself. One killed by a signal is
        // reported with its number, and the other rows still run.
        if (!WIFEXITED(status)) {
            ADD_FAILURE() << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
            continue;
        }
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The child shares no memory with this process, so the values read here have come through
        // the file.
        Settings::Open(dir.string());
        EXPECT_EQ(Settings::GetInt("frames"), 3) << "the run ends with the frame the signal came in";
        EXPECT_EQ(Settings::GetInt("quitMark"), 1) << "OnApplicationQuit ran and the store was saved";
        Settings::Close();
    }
}

// Files named on the command line that cannot work stop the start with exit code 2 and one
// error line, before anything is opened or written: a record file that is the replay file
// (it would be emptied before it is read), a screenshots folder that cannot be made or
// written (every screenshot would fail while the run said it succeeded).
TEST_F(HostRun, RefusesFilesThatCannotWorkBeforeTouchingAnything) {
    const fs::path replay = dir / "run.replay";
    std::ofstream(replay) << "a recorded run";
    // The folder must exist for the path `sub/../run.replay` in the table to lead back to the
    // replay file.
    fs::create_directories(dir / "sub");
    // A hard link is the same file under a second name, so comparing paths, even tidied ones, does
    // not show it; the files themselves have to be compared.
    fs::create_hard_link(replay, dir / "linked.replay");
    std::ofstream(dir / "a-file") << "in the way";
    struct Case {
        const char* name;
        std::string record, screenshots;
    };
    // The last three rows fail in different ways: a plain file stands where a parent folder is
    // needed, the path exists but is a device, and /proc lets nobody make a folder.
    const std::vector<Case> cases = {
        {"record over the replay", replay.string(), ""},
        {"the same file spelt another way", (dir / "sub" / ".." / "run.replay").string(), ""},
        {"the same file under another name", (dir / "linked.replay").string(), ""},
        {"screenshots under a file", "", (dir / "a-file" / "shots").string()},
        {"screenshots into a device", "", "/dev/null"},
        {"screenshots where no folder can be made", "", "/proc/no-such-folder"},
    };
    options.frames = 1;
    // With no scene named, the exit code 2 cannot come from an unknown scene name, which ends with
    // the same code.
    options.scene = "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) errors.emplace_back(text);
        });
        // A copy for each row, so its paths do not leak into the next row or into the good run at
        // the end.
        Host::Options run = options;
        run.recordPath = c.record;
        // Only the rows about recording play a file back; the screenshot rows leave both paths
        // empty, so the folder is all there is to refuse.
        run.replayPath = c.record.empty() ? "" : replay.string();
        run.screenshotsDir = c.screenshots;
        EXPECT_EQ(Host(run).Run(Register), 2);
        Log::RemoveSink(sink);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].find('\n'), std::string::npos) << "one line";
        EXPECT_EQ(ReadAll(replay), "a recorded run") << "the replay file is as it was";
        EXPECT_FALSE(fs::exists(dir / "settings.db")) << "no store opened";
    }

    // A folder that can be made is made and left empty for the screenshots.
    options.scene = "HostTestScene";
    // Both `new` and `shots` are absent, so the parent has to be made as well.
    options.screenshotsDir = (dir / "new" / "shots").string();
    EXPECT_EQ(Host(options).Run(Register), 0);
    EXPECT_TRUE(fs::is_directory(options.screenshotsDir));
}

// What a write cut short left (a temporary file of AtomicFile) is removed at the start,
// in the data folder, the folders in it and the player's folders; finished files stay.
TEST_F(HostRun, LeftoversOfWritesCutShortAreRemovedAtTheStart) {
    // Lies under the fixture's folder, so it is deleted with it, but the host is told of it
    // through `playerFolders` below.
    const fs::path pictures = dir / "elsewhere" / "Pictures";
    fs::create_directories(dir / "pictures");
    fs::create_directories(pictures);
    const std::vector<fs::path> leftovers = {dir / ".partial-999999999-1", dir / "pictures" / ".partial-999999999-2",
                                             pictures / ".partial-999999999-3"};
    for (const fs::path& file : leftovers) std::ofstream(file) << "half a picture";
    std::ofstream(dir / "pictures" / "tattoo.png") << "a whole picture";
    std::ofstream(pictures / "tattoo.png") << "a whole picture";
    options.frames = 1;
    options.scene = "HostTestScene";
    // A function that gives the list when asked. It refers to the local `pictures`, which outlives
    // the run.
    options.playerFolders = [&] { return std::vector<std::string>{pictures.string()}; };
    ASSERT_EQ(Host(options).Run(Register), 0);
    for (const fs::path& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
    EXPECT_EQ(ReadAll(dir / "pictures" / "tattoo.png"), "a whole picture");
    EXPECT_EQ(ReadAll(pictures / "tattoo.png"), "a whole picture");
}

// A required file that is there but can't be read stops the start as a missing one does,
// before any window or store is opened, with an error naming it.
TEST_F(HostRun, RefusesToStartWithADamagedAssetAsWithAMissingOne) {
    const fs::path root = dir / "assets";
    fs::create_directories(root / "sounds");
    // Both damaged files begin with the right signature of their format and then break off, so a
    // check that they exist, or of their first bytes alone, would let them through.
    std::ofstream(root / "sounds/Click.wav", std::ios::binary) << "RIFF, cut short";
    std::ofstream(root / "Art.png", std::ios::binary) << "\x89PNG\r\n\x1a\n cut short";
    options.assetRoot = root.string();
    std::vector<std::string> errors;
    const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    options.frames = 1;
    options.scene = "HostTestScene";
    // The last name was never written, so the missing file goes through the same checks as the two
    // damaged ones.
    for (const char* file : {"sounds/Click.wav", "Art.png", "Gone.png"}) {
        // One sink serves all three runs, so the list is emptied to count the errors of this run
        // alone.
        errors.clear();
        options.requiredAssets = {file};
        EXPECT_EQ(Host(options).Run(Register), 1) << file;
        ASSERT_EQ(errors.size(), 1u) << file;
        EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
        EXPECT_FALSE(fs::exists(dir / "settings.db")) << "nothing opened before the check";
    }
    Log::RemoveSink(sink);
    // The runs were given an asset folder that the fixture is about to delete, so the root is set
    // again for the tests that follow.
    AssetDatabase::SetRoot(AssetDatabase::FindRoot(""));
}

}  // namespace
