#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UploadPacer.h"
#include "engine/backend/sdl/DesktopOpener.h"
#include "engine/platform/Backend.h"
#include "engine/platform/DrawList.h"

struct SDL_Window;

namespace engine {

class SdlRenderer;

// A resizable portrait window that plays like a phone: the game area keeps 9:16 inside
// it (bars around it), Screen is the game area in pixels, and the mouse is finger 0.
// Escape and the device back key are the back key; focus, minimise, resize and close
// come through as their events. Setting it up (and every resize) writes Screen.
class SdlBackend : public Backend {
public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title;
    };
    // Null (and an error line) when no window can be opened, e.g. without a display.
    static std::unique_ptr<SdlBackend> Create(Options options);
    ~SdlBackend() override;

    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(const DrawList& list) override;
    // Draws the last frame again and reads it back (a shown frame cannot be read).
    bool SaveScreenshot(const std::string& path) override;
    int screenWidth() const override { return area_.w; }
    int screenHeight() const override { return area_.h; }
    float dpi() const override;
    bool isHeadless() const override { return false; }
    std::unique_ptr<AudioDevice> OpenAudio() override;
    void OpenUrl(const std::string& url) override { opener_.Open(url); }

private:
    SdlBackend(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer);
    void UpdateLayout();
    // A window point (window coordinates, y down) in game-area pixels from the bottom-left.
    Vector2 ToGamePoint(int x, int y) const;

    SDL_Window* window_;
    std::unique_ptr<SdlRenderer> renderer_;
    struct Area {
        int x = 0, y = 0, w = 1, h = 1;
    };
    Area area_;  // the game area in output pixels, from the top-left
    int frameHeight_ = 1;  // height of the largest 9:16 frame in the window, output pixels
    float windowToOutput_ = 1;   // output pixels per window coordinate (high-dpi displays)
    bool pointerHeld_ = false;
    bool minimised_ = false;
    DrawList lastFrame_;  // kept each frame (capacity reused) for screenshots
    UploadPacer pacer_;   // a scene's new pictures go up over the frames behind its cover
    DesktopOpener opener_;
};

}  // namespace engine
