#include "engine/backend/PixelWorker.h"

#include "engine/platform/ImageTraffic.h"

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
PixelWorker::PixelWorker() = default;

PixelWorker::~PixelWorker() {
    for (const auto& image : queue_) image->ReleaseFromWorker();
}

void PixelWorker::Queue(const std::shared_ptr<const TextureImage>& image) {
    if (image->TakeForWorker()) queue_.push_back(image);
}

// The frame's own thread makes it, so it counts as the frame's.
void PixelWorker::BeginFrame() {
    if (queue_.empty()) return;
    auto image = std::move(queue_.front());
    queue_.pop_front();
    image->ReleaseFromWorker();
    image->EnsurePixels();
}
#endif

}  // namespace engine
