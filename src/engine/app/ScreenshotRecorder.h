#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Backend;

// Headless play leaves a picture of every scene it passes through, and of any moment the
// game asks for: DIR/NNN-<scene>.png or NNN-<scene>-<tag>.png, numbered in order. A scene
// is taken once it has settled, so the cover that brought it in has opened. At the end of
// the run they all go on DIR/contact-sheet.png.
class ScreenshotRecorder : public EngineSystem {
public:
    ScreenshotRecorder(Backend& backend, std::string directory);
    ~ScreenshotRecorder() override;

    // Asks for a picture of the next frame with `tag` in its name (a game phase, say).
    // Does nothing when no recorder is running.
    static void Request(const std::string& tag);
    // Hears every request, with or without a recorder running (a replay file keeps
    // them). Returns an id for RemoveRequestListener.
    static int AddRequestListener(std::function<void(const std::string&)> listener);
    static void RemoveRequestListener(int id);

    void OnSceneLoaded() override;
    void OnRender() override;

    static constexpr float kSettleSeconds = 1.6f;

private:
    void Take(const std::string& tag);

    Backend& backend_;
    std::string directory_;
    std::vector<std::string> taken_;  // this run's pictures, in order; on a contact sheet at the end
    float sceneAge_ = -1;  // seconds since the scene loaded; negative once it was taken
    std::string pendingTag_;
    bool bPending_ = false;
};

}  // namespace engine
