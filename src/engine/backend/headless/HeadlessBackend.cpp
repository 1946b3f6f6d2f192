/*
 * Turns presented draw lists into pixels of one SDL surface, through either the pixman rasterizer
 * or SDL's software renderer, chosen once at construction. Present keeps the list or draws it
 * straight away; SaveScreenshot and PixelAt first draw a kept list, then read the surface.
 * Injected events wait in a queue until PollEvents hands them over.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <stdexcept>

#include <SDL.h>

#include "engine/backend/headless/PixmanRasterizer.h"
#include "engine/backend/UploadPacer.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"

namespace engine {

HeadlessBackend::HeadlessBackend() : HeadlessBackend(Options{}) {}

HeadlessBackend::HeadlessBackend(Options options) : options_(options) {
    options_.width = std::max(1, options_.width);
    options_.height = std::max(1, options_.height);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = surface_ && options_.bSdlSoftware ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!surface_ || (options_.bSdlSoftware && !sdl)) {
        // Without memory for one surface there is nothing sensible left to run.
        std::string why = SDL_GetError();
        // A throwing constructor gets no destructor call, so the surface is freed here, after the
        // SDL message has been copied.
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("Couldn't set up the headless renderer: " + why);
    }
    if (sdl) renderer_ = std::make_unique<SdlRenderer>(sdl);
    else rasterizer_ = std::make_unique<PixmanRasterizer>(static_cast<uint32_t*>(surface_->pixels), surface_->w,
                                                          surface_->h, surface_->pitch);
    Screen::width = options_.width;
    Screen::height = options_.height;
    Screen::dpi = options_.dpi;
}

HeadlessBackend::~HeadlessBackend() {
    // Both renderers work on the surface, so they go before it is freed.
    pacer_.reset();
    renderer_.reset();
    rasterizer_.reset();
    SDL_FreeSurface(surface_);
}

void HeadlessBackend::Inject(const InputEvent& event) { pending_.push_back(event); }

void HeadlessBackend::PollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
}

void HeadlessBackend::SetUploadPresented(bool on) {
    // Turning it on again keeps the current pacer; with SDL's renderer it does nothing, as only
    // the rasterizer is paced.
    if (!on) pacer_.reset();
    else if (!pacer_ && rasterizer_) pacer_ = std::make_unique<UploadPacer>();
}

void HeadlessBackend::Present(const DrawList& list) {
    ++frames_;
    if (pacer_) {
        // The budget must be renewed before Prepare spends it; this happens even for frames that
        // are never drawn.
        pacer_->BeginFrame();
        rasterizer_->Prepare(list, *pacer_);
    }
    if (options_.bDrawOnDemand) {
        // A newer frame replaces one not yet drawn, so skipped frames cost no rasterizing.
        kept_.CopyFrom(list);
        bKeptUndrawn_ = true;
        return;
    }
    Draw(list);
}

void HeadlessBackend::Draw(const DrawList& list) {
    if (rasterizer_) {
        rasterizer_->Draw(list);
    } else {
        renderer_->Draw(list, SDL_Rect{0, 0, options_.width, options_.height});
        SDL_RenderPresent(renderer_->renderer());
    }
    // Later reads of the same frame then find the surface up to date.
    bKeptUndrawn_ = false;
}

void HeadlessBackend::DrawKeptFrame() {
    if (!bKeptUndrawn_) return;
    Draw(kept_);
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    DrawKeptFrame();
    rgba_.resize(static_cast<size_t>(surface_->w) * surface_->h * 4);
    SDL_ConvertPixels(surface_->w, surface_->h, surface_->format->format, surface_->pixels, surface_->pitch,
                      SDL_PIXELFORMAT_RGBA32, rgba_.data(), surface_->w * 4);
    return SdlRenderer::WritePng(path, surface_->w, surface_->h, rgba_.data(), surface_->w * 4);
}

Color32 HeadlessBackend::PixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    DrawKeptFrame();
    // Surface rows run from the top: in a 1280-high frame y = 0 reads row 1279. The pitch counts
    // bytes, hence the byte pointer.
    const int row = surface_->h - 1 - y;
    const auto* p = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + row * surface_->pitch);
    Color32 c;
    SDL_GetRGBA(p[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void HeadlessBackend::OpenUrl(const std::string& url) { Log::Info("OpenURL (headless, not opened): " + url); }

}  // namespace engine
