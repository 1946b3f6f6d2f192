/*
 * Runs the game in an SDL window: Create acquires the video system, window and renderer in that
 * order, and the destructor releases them in reverse. UpdateLayout derives the drawing area, the
 * pointer scale and the dpi from the current window size, and ToGamePoint and Present rely on its
 * results. PollEvents turns SDL events into the engine's and refreshes the layout on a resize,
 * while Present keeps a copy of each list so that SaveScreenshot can draw it again.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <algorithm>

#include <SDL.h>

#include "engine/backend/sdl/SdlAudio.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {
constexpr int kAspectW = 9, kAspectH = 16;
// The window stands in for a phone whose 1280-pixel-high screen has 320 dpi, so that
// distances set in centimetres keep their share of the game area.
constexpr float kPhoneDpi = 320.f, kPhoneHeight = 1280.f;
}  // namespace

// Each failure undoes the steps before it, and SDL's error text is logged before that cleanup can
// replace it.
std::unique_ptr<SdlBackend> SdlBackend::Create(Options options) {
    // SIGINT and SIGTERM are the host's, which quits the way the game does.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Couldn't start the video system (no display? try --headless): ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("Couldn't open the window (no display? try --headless): ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    // Without an accelerated driver the window falls back to software drawing; only when both fail
    // is Create null.
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        Log::Error(std::string("Couldn't create a renderer for the window: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // The SdlRenderer owns the SDL renderer from here and destroys it. The constructor is private,
    // so make_unique can't reach it.
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, std::make_unique<SdlRenderer>(sdl)));
}

SdlBackend::SdlBackend(SDL_Window* window, std::unique_ptr<SdlRenderer> renderer)
    : window_(window), renderer_(std::move(renderer)) {
    UpdateLayout();
}

SdlBackend::~SdlBackend() {
    // The renderer draws into the window, so it must go before the window does; member destruction
    // would come too late, after this body.
    renderer_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A 540×960 output gives a frame height of 960 and so 320 × 960 / 1280 = 240 dpi.
float SdlBackend::dpi() const { return kPhoneDpi * static_cast<float>(frameHeight_) / kPhoneHeight; }

void SdlBackend::UpdateLayout() {
    int outW = 1, outH = 1, winW = 1, winH = 1;
    SDL_GetRendererOutputSize(renderer_->renderer(), &outW, &outH);
    SDL_GetWindowSize(window_, &winW, &winH);
    // On a high-dpi display a window 540 wide may have an output 1080 wide, which makes this 2.
    // The width's ratio serves both axes.
    windowToOutput_ = winW > 0 ? static_cast<float>(outW) / static_cast<float>(winW) : 1.f;
    // The game draws on the whole window: the engine fits its 9:16 frame inside and lets
    // backgrounds reach every edge, so a resized window has no bars.
    area_ = {0, 0, std::max(1, outW), std::max(1, outH)};
    // The phone's dots per inch follow the largest 9:16 frame that fits.
    frameHeight_ = std::max(1, std::min(outH, outW * kAspectH / kAspectW));
    Screen::width = area_.w;
    Screen::height = area_.h;
    Screen::dpi = dpi();
}

// With a scale of 2 and an area 1920 high, window point (100, 10) becomes (200, 1900): scaled
// first, then flipped.
Vector2 SdlBackend::ToGamePoint(int x, int y) const {
    const float ox = static_cast<float>(x) * windowToOutput_, oy = static_cast<float>(y) * windowToOutput_;
    return {ox - static_cast<float>(area_.x), static_cast<float>(area_.y + area_.h) - oy};
}

void SdlBackend::PollEvents(std::vector<InputEvent>& out) {
    // Polling happens regularly, so an opener that failed is reported without waiting for the next
    // address.
    opener_.Reap();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                out.push_back({InputEventType::Quit});
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    const Vector2 p = ToGamePoint(e.button.x, e.button.y);
                    // A press on the bars beside the game area is no touch of the phone.
                    if (p.x < 0 || p.y < 0 || p.x >= area_.w || p.y >= area_.h) break;
                    pointerHeld_ = true;
                    out.push_back({InputEventType::PointerDown, p, 0});
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only between an accepted press and its release, as a finger does;
                // a hovering mouse sends nothing. Points aren't clamped, so a drag may report
                // positions outside the area.
                if (pointerHeld_) out.push_back({InputEventType::PointerMove, ToGamePoint(e.motion.x, e.motion.y), 0});
                break;
            case SDL_MOUSEBUTTONUP:
                // A release whose press was not accepted is dropped, so each PointerUp has its
                // PointerDown.
                if (e.button.button == SDL_BUTTON_LEFT && pointerHeld_) {
                    pointerHeld_ = false;
                    out.push_back({InputEventType::PointerUp, ToGamePoint(e.button.x, e.button.y), 0});
                }
                break;
            case SDL_KEYDOWN:
                // Key repeat is ignored: holding the key down gives one BackKey.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                    out.push_back({InputEventType::BackKey});
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        out.push_back({InputEventType::FocusGained});
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        out.push_back({InputEventType::FocusLost});
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs the events: repeated minimise messages give one Pause,
                        // and a restore from the maximised state, with no minimise before it,
                        // gives no Resume.
                        if (!minimised_) out.push_back({InputEventType::Pause});
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (minimised_) out.push_back({InputEventType::Resume});
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The layout comes first, because the event carries the new area and later
                        // pointer events in this same loop are converted with the new scale.
                        UpdateLayout();
                        InputEvent resize{InputEventType::Resize};
                        resize.width = area_.w;
                        resize.height = area_.h;
                        out.push_back(resize);
                        break;
                    }
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void SdlBackend::Present(const DrawList& list) {
    // Copied before drawing, so a screenshot shows the list last presented.
    lastFrame_.CopyFrom(list);

    SDL_RenderSetViewport(renderer_->renderer(), nullptr);
    SDL_SetRenderDrawColor(renderer_->renderer(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_->renderer());
    // The pacer's frame begins before Draw, which spends its allowance on texture uploads. A
    // texture whose first copy isn't whole yet is left out of this frame.
    pacer_.BeginFrame();
    renderer_->Draw(list, SDL_Rect{area_.x, area_.y, area_.w, area_.h}, &pacer_);
    SDL_RenderPresent(renderer_->renderer());
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    const SDL_Rect area{area_.x, area_.y, area_.w, area_.h};
    // No pacer is given here, so textures still going up in bands are uploaded whole and appear in
    // the picture. The result is read back without being presented.
    renderer_->Draw(lastFrame_, area);
    std::vector<uint8_t> rgba;
    if (!renderer_->ReadPixels(area, rgba)) return false;
    // Rows are tightly packed, four bytes a pixel, as ReadPixels fills them.
    return SdlRenderer::WritePng(path, area_.w, area_.h, rgba.data(), area_.w * 4);
}

std::unique_ptr<AudioDevice> SdlBackend::OpenAudio() { return SdlAudio::Open(); }

}  // namespace engine
