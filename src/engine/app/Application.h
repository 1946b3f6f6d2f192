#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/input/Input.h"

namespace engine {

class Backend;

// The running app as the game sees it: quitting, opening web and store pages, handing a
// file to the player, the platform's name, focus and the frame-rate goal.
class Application {
public:
    using UrlOpener = std::function<void(const std::string& url)>;
    // Hands `bytes` to the player under `name`; false when that did not happen.
    using FileOfferer = std::function<bool(const std::string& name, std::span<const uint8_t> bytes)>;

    // Asks the engine to stop after this frame.
    static void Quit();

    // Opens a web page (http, https) or a store page (market:, itms-apps:) through the
    // platform (Backend::OpenUrl). Anything else is refused with a log line.
    static void OpenURL(const std::string& url);
    static bool IsUrlAllowed(std::string_view url);
    // The platform that opens addresses: the host sets its backend while the game runs,
    // and null when it ends.
    static void SetBackend(Backend* backend);
    // Tests record the addresses instead; an empty function hands them to the platform again.
    static void SetUrlOpenerForTests(UrlOpener opener);

    // Offers a file the game made to the player, where the platform lets a file leave the
    // app (Backend::OfferFile; the page: the phone's share sheet, else a download). The
    // desktop writes the player's files into their folders itself and offers nothing.
    static bool CanOfferFiles();
    // False, with a log line, when the platform offers nothing or the offer failed.
    static bool OfferFile(const std::string& name, std::span<const uint8_t> bytes);
    // Tests take the files instead, as a platform that offers them; an empty function hands
    // them to the platform again.
    static void SetFileOffererForTests(FileOfferer offerer);

    static const char* platform() { return "Linux"; }

    // Whether the app has the player's attention (kept by the input system).
    static bool isFocused() { return Input::isFocused(); }

    // Frames per second the window aims for (at most 60); 0 or less means 60.
    static inline int targetFrameRate = 60;
};

}  // namespace engine
