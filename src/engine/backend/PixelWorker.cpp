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
    if (composing_)
        if (const auto image = composing_->image.lock()) image->ReleaseFromWorker();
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
    MakeNext();
}

// The frame's own thread makes these, so they count as the frame's.
void PixelWorker::MakeNext() {
    while (!composing_ && !queue_.empty()) {
        const std::shared_ptr<const TextureImage> image = queue_.front();
        PixelSource* source = image->PendingSource();
        if (source && !source->MadeFrom().empty()) {
            bool bMadeOne = false;
            if (!PartsThere(*image, bMadeOne) || bMadeOne) return;  // it waits, and so do those after it
            queue_.pop_front();
            composing_.emplace(Composing{image, {}, 0});
            // Reserved, not filled: each band's memory is first touched by the frame that makes it.
            composing_->pixels.reserve(static_cast<size_t>(image->width) * image->height * 4);
            break;
        }
        queue_.pop_front();
        image->ReleaseFromWorker();
        if (!source) continue;  // the game needed it first and made it
        image->EnsurePixels();
        return;
    }
    if (composing_) ComposeBand();
}

bool PixelWorker::PartsThere(const TextureImage& image, bool& bMadeOne) {
    bool bThere = true;
    for (const std::shared_ptr<const TextureImage>& part : image.PendingSource()->MadeFrom()) {
        if (part->hasPixels()) continue;
        bThere = false;
        Queue(part);
        // One the page could not decode waits behind the picture that needs it: made here.
        const auto waiting = std::find(queue_.begin(), queue_.end(), part);
        if (waiting == queue_.end()) continue;
        queue_.erase(waiting);
        part->ReleaseFromWorker();
        part->EnsurePixels();
        bMadeOne = true;
        return false;
    }
    return bThere;
}

void PixelWorker::ComposeBand() {
    const auto image = composing_->image.lock();
    PixelSource* source = image ? image->PendingSource() : nullptr;
    if (!source) {  // gone, or the game needed it first and made it
        if (image) image->ReleaseFromWorker();
        composing_.reset();
        return;
    }
    std::vector<uint8_t>& pixels = composing_->pixels;
    const size_t rowBytes = static_cast<size_t>(image->width) * 4;
    const int rows = std::clamp(static_cast<int>(kFrameComposeBytes / rowBytes), 1, image->height - composing_->rows);
    pixels.resize(pixels.size() + rows * rowBytes);
    source->FillRows(pixels, composing_->rows, composing_->rows + rows);
    composing_->rows += rows;
    ImageTraffic::decodedBytes += rows * rowBytes;
    if (composing_->rows < image->height) return;
    image->ReleaseFromWorker();
    image->AcceptPixels(std::move(pixels));
    composing_.reset();
}
#endif

}  // namespace engine
