#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/UploadPacer.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TextureSource.h"

namespace engine {

// The browser: the page's script owns the canvas, the clock and the events. It hands
// events in through Push, and each presented frame's draw list goes to the script's WebGL
// renderer in one call; textures are uploaded when their version changes.
class WebBackend : public Backend {
public:
    WebBackend(int width, int height, float dpi);

    // Queues an event for the next PollEvents; a resize also changes the reported size.
    void Push(const InputEvent& event);

    void PollEvents(std::vector<InputEvent>& out) override;
    void Present(const DrawList& list) override;
    // Keeps the canvas under the path's file name for the page (the browser test reads them).
    bool SaveScreenshot(const std::string& path) override;
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    float dpi() const override { return dpi_; }
    bool isHeadless() const override { return false; }
    // WebAudio, or nullptr (one warning) in a browser without it.
    std::unique_ptr<AudioDevice> OpenAudio() override;
    // A new tab of the browser.
    void OpenUrl(const std::string& url) override;
    // The page's share sheet or download.
    bool CanOfferFiles() const override { return true; }
    bool OfferFile(const std::string& name, std::span<const uint8_t> bytes) override;

private:
    // The script's texture for `texture`, uploaded if it changed; 0 when it can't be made.
    // The texture's id, its copy brought up to date; 0 when it is not to be drawn this
    // frame (see UploadPacer).
    uint32_t Bind(const std::shared_ptr<const TextureImage>& image, FilterMode filter);

    int width_, height_;
    float dpi_;
    std::vector<InputEvent> pending_;
    std::vector<uint32_t> runs_;  // texture, first index, count; capacity reused
    UploadPacer pacer_;  // a scene's new pictures go up over the frames behind its cover
};

}  // namespace engine
