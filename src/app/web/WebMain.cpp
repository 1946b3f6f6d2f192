// The game's entry points for the web page. The page's script (web/host/) calls these:
// ink_start once the assets are in place, then ink_frame once per animation frame, and the
// event functions as the player touches, leaves or comes back to the page.
#include <wasi/api.h>

#include <memory>
#include <string>
#include <vector>

#include "../AutoplayBot.h"
#include "../AutoplayScript.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/host/CommandLine.h"
#include "engine/host/web/WebHost.h"
#include "engine/input/InputSystem.h"
#include "game/GameAssets.h"
#include "game/GameScenes.h"
#include "game/state/GameData.h"

#define SALON_WEB_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

std::unique_ptr<engine::WebHost>& Game() {
    static std::unique_ptr<engine::WebHost> host;
    return host;
}

// The page passes its address's options (?autoplay, ?seed=N, ...) as the program's arguments.
std::vector<std::string> PageArguments() {
    __wasi_size_t count = 0, bytes = 0;
    if (__wasi_args_sizes_get(&count, &bytes) != 0 || count == 0) return {};
    std::vector<uint8_t*> argv(count);
    std::vector<uint8_t> text(bytes);
    if (__wasi_args_get(argv.data(), text.data()) != 0) return {};
    std::vector<std::string> args;
    for (size_t i = 1; i < count; ++i) args.emplace_back(reinterpret_cast<const char*>(argv[i]));
    return args;
}

void Push(const engine::InputEvent& event) {
    if (Game()) Game()->backend().Push(event);
}

}  // namespace

// The canvas size in device pixels. 0: playing; 1: play could not start (see the log).
SALON_WEB_EXPORT(ink_start) int ink_start(int width, int height, float dpi) {
    engine::Host::Options options;
    std::string error;
    if (!engine::CommandLine::Parse(PageArguments(), options, error)) {
        engine::Log::Error("Page options: " + error);
        return 1;
    }
    options.dataDir = "/data";  // the page keeps this folder in the browser's storage
    options.requiredAssets = GameAssets();
    const bool autoplay = options.bAutoplay;
    // A scene opened on its own gets what a fresh run brings there: customer 0 at place 1.
    if ((options.scene == "TattooSalon" || options.scene == "TattooPicture") && GameData::selectedLocation == 0)
        GameData::selectedLocation = 1;
    Game() = std::make_unique<engine::WebHost>(options, width, height, dpi);
    const bool started = Game()->Start(RegisterGameScenes, [autoplay](engine::Engine& engine, engine::Backend&) {
        if (autoplay) engine.AddSystem<AutoplayBot>(*engine.GetSystem<engine::InputSystem>(), AutoplayScript(), AutoplayDismissals());
    });
    if (!started) Game().reset();
    return started ? 0 : 1;
}

// 1 after a whole frame; 2 after the first half of a frame that built a scene (the next
// call draws it); 0 once the game has ended (the store is saved by then).
SALON_WEB_EXPORT(ink_frame) int ink_frame(float seconds) {
    if (!Game()) return 0;
    switch (Game()->Frame(seconds)) {
        case engine::WebHost::Step::Played: return 1;
        case engine::WebHost::Step::Built: return 2;
        case engine::WebHost::Step::Ended: break;
    }
    Game().reset();
    return 0;
}

// A touch or the mouse: `type` is 0 down, 1 move, 2 up; positions in canvas pixels from
// the bottom-left.
SALON_WEB_EXPORT(ink_pointer) void ink_pointer(int type, int pointer, float x, float y) {
    static constexpr engine::InputEventType kTypes[] = {engine::InputEventType::PointerDown,
                                                        engine::InputEventType::PointerMove,
                                                        engine::InputEventType::PointerUp};
    if (type < 0 || type > 2) return;
    engine::InputEvent e;
    e.type = kTypes[type];
    e.pointerId = pointer;
    e.position = {x, y};
    Push(e);
}

// The page's own events: 0 back, 1 focus lost, 2 focus gained, 3 hidden, 4 shown.
SALON_WEB_EXPORT(ink_page_event) void ink_page_event(int what) {
    static constexpr engine::InputEventType kTypes[] = {
        engine::InputEventType::BackKey, engine::InputEventType::FocusLost, engine::InputEventType::FocusGained,
        engine::InputEventType::Pause, engine::InputEventType::Resume};
    if (what < 0 || what > 4) return;
    engine::InputEvent e;
    e.type = kTypes[what];
    Push(e);
}

// The canvas's new size and the safe area's insets (what a notch or the system's bars
// hide at each edge), in canvas pixels.
SALON_WEB_EXPORT(ink_resize) void ink_resize(int width, int height, float left, float top, float right, float bottom) {
    engine::InputEvent e;
    e.type = engine::InputEventType::Resize;
    e.width = width;
    e.height = height;
    e.safeInsets = {left, top, right, bottom};
    Push(e);
}
