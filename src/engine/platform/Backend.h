#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/platform/AudioDevice.h"
#include "engine/platform/InputEvent.h"

namespace engine {

struct DrawList;

// What the engine needs from a platform: events in, pixels and sound out. The engine
// core never includes SDL; backend/sdl and backend/headless implement this.
class Backend {
public:
    virtual ~Backend() = default;

    // Appends the events that arrived since the last call.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // Draws the frame's list and shows it.
    virtual void Present(const DrawList& list) = 0;
    // Writes the last presented frame as PNG; false (and a log line) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual float dpi() const = 0;
    virtual bool isHeadless() const = 0;
    // The sound output, or nullptr to play silent (headless, or no sound device).
    virtual std::unique_ptr<AudioDevice> OpenAudio() { return nullptr; }
    // Opens a checked web or store address as the platform does: the desktop's opener, a
    // new tab of the page; headless play only logs it.
    virtual void OpenUrl(const std::string& url) = 0;
    // Hands a file the game made to the player where a file may leave the app (the page:
    // the phone's share sheet, else a download); true once handed over. The desktop writes
    // the player's files into their folders itself, and headless play has no player: they
    // offer nothing.
    virtual bool CanOfferFiles() const { return false; }
    virtual bool OfferFile(const std::string& /*name*/, std::span<const uint8_t> /*bytes*/) { return false; }
};

}  // namespace engine
