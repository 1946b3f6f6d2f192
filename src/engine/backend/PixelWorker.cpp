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
    if (arriving_) asked_.push_front(arriving_->asked);
    for (const Asked& asked : asked_) {
        ink_pixels_forget(asked.ticket);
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

bool PixelWorker::TakeNextArrival() {
    while (!asked_.empty()) {
        const Asked next = asked_.front();
        const auto image = next.image.lock();
        if (!image || image->hasPixels()) {  // gone, or the game needed them first and made them
            ink_pixels_forget(next.ticket);
            if (image) image->ReleaseFromWorker();
            asked_.pop_front();
            continue;
        }
        const int arrived = ink_pixels_arrived(next.ticket);
        if (arrived == 0) return false;  // still on their way: later ones wait, so the order holds
        asked_.pop_front();
        if (arrived < 0) {
            ink_pixels_forget(next.ticket);
            queue_.push_back(image);  // the page could not make them: the frame does
            continue;
        }
        arriving_.emplace(Arriving{next, {}});
        // Reserved, not filled: each band's memory is first touched by the frame that copies it.
        arriving_->pixels.reserve(static_cast<size_t>(image->width) * image->height * 4);
        return true;
    }
    return false;
}

void PixelWorker::BeginFrame() {
    uint64_t left = kFrameHandOverBytes;
    while (left > 0 && (arriving_ || TakeNextArrival())) {
        const Asked asked = arriving_->asked;
        std::vector<uint8_t>& pixels = arriving_->pixels;
        const auto image = asked.image.lock();
        const size_t size = image ? static_cast<size_t>(image->width) * image->height * 4 : 0;
        if (!image || image->hasPixels()) {
            ink_pixels_forget(asked.ticket);
            if (image) image->ReleaseFromWorker();
            arriving_.reset();
            continue;
        }
        const size_t offset = pixels.size();
        const size_t band = std::min<size_t>(left, size - offset);
        pixels.resize(offset + band);
        if (!ink_pixels_copy(asked.ticket, pixels.data() + offset, static_cast<int>(offset), static_cast<int>(band),
                             static_cast<int>(size))) {
            ink_pixels_forget(asked.ticket);
            queue_.push_back(image);  // not the pixels the picture needs: the frame makes them
            arriving_.reset();
            continue;
        }
        left -= band;
        if (pixels.size() < size) break;
        ink_pixels_forget(asked.ticket);
        image->ReleaseFromWorker();
        if (bCheck_) CheckAgainstOwnDecoder(*image, pixels);
        image->AcceptPixels(std::move(pixels));
        arriving_.reset();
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
