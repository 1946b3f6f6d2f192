#include "engine/backend/PixelWorker.h"

#include "engine/platform/ImageTraffic.h"
#ifdef __wasi__
#include <algorithm>
#include <string>

#include "engine/backend/web/WebImports.h"
#include "engine/core/Log.h"
#endif

namespace engine {

#ifndef __wasi__
PixelWorker::PixelWorker() : thread_([this] { Run(); }) {}

PixelWorker::~PixelWorker() {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        bStopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    // What it never got to is the game's to make, when it needs it.
    for (const auto& image : queue_) image->ReleaseFromWorker();
}

void PixelWorker::Queue(const std::shared_ptr<const TextureImage>& image) {
    if (!image->TakeForWorker()) return;
    {
        const std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(image);
    }
    wake_.notify_one();
}

void PixelWorker::BeginFrame() {}

void PixelWorker::Run() {
    ImageTraffic::bOffFrame = true;
    while (std::shared_ptr<const TextureImage> image = Next()) {
        image->EnsurePixels();
        image->ReleaseFromWorker();
    }
}

std::shared_ptr<const TextureImage> PixelWorker::Next() {
    std::unique_lock<std::mutex> hold(lock_);
    wake_.wait(hold, [this] { return bStopping_ || !queue_.empty(); });
    if (bStopping_) return nullptr;
    auto image = std::move(queue_.front());
    queue_.pop_front();
    return image;
}
#else
namespace {

// The game's own decoder makes the picture too: the page's pixels must be its pixels.
void CheckAgainstOwnDecoder(const TextureImage& image, const std::vector<uint8_t>& made) {
    image.EnsurePixels();
    const std::string what = "Pixels of a " + std::to_string(image.width) + " x " + std::to_string(image.height) + " picture: ";
    const auto differs = std::mismatch(made.begin(), made.end(), image.pixels.begin(), image.pixels.end());
    if (differs.first == made.end() && differs.second == image.pixels.end())
        Log::Info(what + "the page's decoder made the game's");
    else
        Log::Error(what + "the page's decoder made others than the game's, from byte " +
                   std::to_string(differs.first - made.begin()));
}

}  // namespace

PixelWorker::PixelWorker() : bCheck_(ink_pixels_check() != 0) {}

PixelWorker::~PixelWorker() {
    for (const auto& image : queue_) image->ReleaseFromWorker();
    for (const Asked& asked : asked_) {
        ink_pixels_take(asked.ticket, nullptr, 0);
        if (const auto image = asked.image.lock()) image->ReleaseFromWorker();
    }
}

void PixelWorker::Queue(const std::shared_ptr<const TextureImage>& image) {
    if (!image->TakeForWorker()) return;
    const std::vector<uint8_t>* png = image->PngFile();
    if (png && ink_pixels_request(nextTicket_, png->data(), static_cast<int>(png->size())))
        asked_.push_back({nextTicket_++, image});
    else
        queue_.push_back(image);
}

void PixelWorker::BeginFrame() {
    uint64_t copied = 0;
    while (!asked_.empty()) {
        const Asked next = asked_.front();
        const auto image = next.image.lock();
        if (!image || image->hasPixels()) {  // gone, or the game needed them first and made them
            ink_pixels_take(next.ticket, nullptr, 0);
            if (image) image->ReleaseFromWorker();
            asked_.pop_front();
            continue;
        }
        const int arrived = ink_pixels_arrived(next.ticket);
        if (arrived == 0) break;  // still on their way: later ones wait, so the order holds
        const size_t size = static_cast<size_t>(image->width) * image->height * 4;
        if (arrived > 0 && copied > 0 && copied + size > kFrameHandOverBytes) break;
        asked_.pop_front();
        std::vector<uint8_t> made(arrived > 0 ? size : 0);
        if (arrived > 0 && ink_pixels_take(next.ticket, made.data(), static_cast<int>(size))) {
            image->ReleaseFromWorker();
            if (bCheck_) CheckAgainstOwnDecoder(*image, made);
            image->AcceptPixels(std::move(made));
            copied += size;
        } else {
            ink_pixels_take(next.ticket, nullptr, 0);
            queue_.push_back(image);  // the page could not make them: the frame does
        }
    }
    // The frame's own thread makes it, so it counts as the frame's.
    if (queue_.empty()) return;
    auto image = std::move(queue_.front());
    queue_.pop_front();
    image->ReleaseFromWorker();
    image->EnsurePixels();
}
#endif

}  // namespace engine
