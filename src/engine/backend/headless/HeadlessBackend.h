#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/Backend.h"
#include "engine/platform/DrawList.h"

struct SDL_Surface;

namespace engine {

class PixmanRasterizer;
class SdlRenderer;
class UploadPacer;

// No window and no sound: frames are drawn in software into a surface in memory (by
// pixman, or by SDL's software renderer when asked), events come from Inject. Needs no
// display (and no SDL video driver). Setting it up writes its size and dpi to Screen.
//
// Drawing a frame in software costs milliseconds, and most headless frames are never
// looked at: by default a presented frame is kept (it shares its textures' pixels) and
// drawn only when its pixels are asked for, with the textures' contents of that moment.
class HeadlessBackend : public Backend {
public:
    struct Options {
        int width = 720;
        int height = 1280;
        float dpi = 320;
        bool bDrawOnDemand = true;  // false: every Present draws at once
        bool bSdlSoftware = false;  // SDL's software renderer draws instead of pixman
    };
    // On: every presented frame brings its textures' copies up to date as a window does
    // (pixels made on a worker, fresh copies paced over frames), without drawing; what a
    // frame costs in pictures can then be counted headless (ImageTraffic).
    void SetUploadPresented(bool on);
    HeadlessBackend();
    explicit HeadlessBackend(Options options);
    ~HeadlessBackend() override;

    // Queues an event for the next PollEvents (tests and the autoplay bot).
    void Inject(const InputEvent& event);

    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(const DrawList& list) override;
    bool SaveScreenshot(const std::string& path) override;
    int screenWidth() const override { return options_.width; }
    int screenHeight() const override { return options_.height; }
    float dpi() const override { return options_.dpi; }
    bool isHeadless() const override { return true; }
    // Nothing to open with: the address is logged.
    void OpenUrl(const std::string& url) override;

    // A pixel of the last frame, (0, 0) at the bottom-left; clear black outside.
    Color32 PixelAt(int x, int y);
    int framesPresented() const { return frames_; }

private:
    void Draw(const DrawList& list);
    // Draws the kept frame if it has not been drawn yet.
    void DrawKeptFrame();

    Options options_;
    SDL_Surface* surface_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;  // one of the two draws
    std::unique_ptr<PixmanRasterizer> rasterizer_;
    std::unique_ptr<UploadPacer> pacer_;  // with SetUploadPresented
    std::vector<InputEvent> pending_;
    DrawList kept_;  // the last frame; capacity reused
    bool bKeptUndrawn_ = false;
    std::vector<uint8_t> rgba_;  // screenshot rows
    int frames_ = 0;
};

}  // namespace engine
