#pragma once
#include <functional>
#include <memory>

#include "engine/host/Host.h"

namespace engine {

class Backend;
class Engine;
class WebBackend;

// Runs the game in a browser page: the page's script calls Start once the assets are in
// place, then Frame once per animation frame with the time since the last. Set-up and
// the end are those of the desktop Host (the same scenes, store and systems); the loop is
// the browser's. The settings store lives in `options.dataDir`, which the page keeps in
// its persistent storage.
class WebHost {
public:
    WebHost(Host::Options options, int width, int height, float dpi);
    ~WebHost();

    // False (with a log line) when play can't start: an unknown scene or missing assets.
    bool Start(const std::function<void()>& registerScenes,
               const std::function<void(Engine&, Backend&)>& installExtras = {});
    enum class Step {
        Ended,   // the game has ended, or played the options' frame limit; the store is saved and closed
        Played,  // a whole frame
        Built,   // a frame that brought in a scene stopped after the build; the next call draws it
    };
    // One frame of `seconds` (long stalls, a tab in the background, are clamped). A frame
    // that builds a scene is played in two calls, so that no animation frame of the page
    // holds both the build and the first draw; the first call's time is not game time.
    Step Frame(float seconds);

    WebBackend& backend() { return *backend_; }

private:
    void Finish();

    Host::Options options_;
    std::unique_ptr<WebBackend> backend_;
    std::unique_ptr<Engine> engine_;
    int frames_ = 0;
    bool bFrameBegun_ = false;
};

}  // namespace engine
