#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Backend;
class Engine;
class InputRecorder;
class InputReplay;
class ReplayStore;

// Runs the game: registers the scenes, opens the window (or the headless backend), the
// settings store and the engine with its systems, loads the first scene and ticks until
// the engine is asked to quit, SIGINT, SIGTERM or SIGHUP arrives, or the frame limit is
// reached; each ends with the same quit (behaviours hear of it, the store is saved). A window ticks on
// the real clock (at most 60 frames a second, long frames clamped); headless runs on a
// fixed 1/60 s.
class Host {
public:
    struct Options {
        bool bHeadless = false;
        int frames = -1;             // stop after this many frames; negative: no limit
        std::string screenshotPath;  // the last frame, as PNG
        std::string screenshotsDir;  // per-scene screenshots (headless)
        std::string windowTitle;     // the product's name, as the window shows it
        // The product's folder name: its data folder in the user's data directory, and
        // its assets under <prefix>/share/ when installed.
        std::string appFolder;
        std::string dataDir;         // the settings store's folder; empty: the user's
        std::string assetRoot;       // empty: found beside the executable (FindRoot)
        std::string scene;           // empty: the first registered scene
        std::optional<uint32_t> seed;
        bool bAutoplay = false;
        int monkeyFrames = 0;        // positive: the monkey plays that many frames
        std::string recordPath;      // write the run to this replay file
        std::string replayPath;      // play this replay file back (headless)
        // The app's own start state a replay must start from (its wall clock, say):
        // taken when recording starts, given back before a replay starts.
        std::function<std::string()> takeAppState;
        std::function<void(const std::string&)> restoreAppState;
        std::vector<std::string> requiredAssets;  // files under the asset root
        // Folders outside the data folder that the game writes the player's files into
        // (its pictures), asked once the store is open: what a write cut short left in
        // them is removed at the start, as in the data folder.
        std::function<std::vector<std::string>()> playerFolders;
    };

    explicit Host(Options options);
    ~Host();

    // Returns the process exit code: 0 at a normal end, 1 when play could not start or
    // the screenshot could not be written, 2 for options that cannot work (an unknown
    // scene, which names the scenes there are; a record file that is the replay file; a
    // screenshots folder that cannot be made or written), said in one line before any
    // window, store or file is opened.
    // `installExtras` adds systems of the app's own after the engine's (the autoplay bot).
    int Run(const std::function<void()>& registerScenes,
            const std::function<void(Engine&, Backend&)>& installExtras = {});

private:
    // The steps of Run, in order; each false (or an exit code) stops it.
    bool CheckFiles();
    bool PrepareReplay();
    bool CheckScene(const std::function<void()>& registerScenes);
    bool MakeBackend();
    void SeedRandom();
    void OpenStore();
    void MakeEngine(const std::function<void(Engine&, Backend&)>& installExtras);
    bool StartRecording();
    void Loop();
    int Finish();

    Options options_;
    std::string scene_;
    std::unique_ptr<InputReplay> replay_;
    std::unique_ptr<ReplayStore> replayStore_;
    std::unique_ptr<Backend> backend_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace engine
