/*
 * Makes a texture's pixels on demand and once, whichever thread asks first. SetSource sets
 * `pending_`; EnsurePixels or AcceptPixels then fills `pixels` under `making_`, drops the source
 * and clears `pending_` last, so a reader that sees it false also sees whole pixels. TakeForWorker
 * and ReleaseFromWorker move a claim that keeps the game's thread from doing the same work.
 */
#include "engine/platform/TextureImage.h"

#include <thread>

#include "engine/platform/ImageTraffic.h"

namespace engine {

void TextureImage::SetSource(int w, int h, std::unique_ptr<PixelSource> from) {
    width = w;
    height = h;
    pixels.clear();
    source_ = std::move(from);
    pending_.store(source_ != nullptr, std::memory_order_release);
}

// The wait ends when the pixels arrive or when the worker gives up its claim; in the second case
// this thread goes on to make them.
void TextureImage::EnsurePixels() const {
    if (!pending_.load(std::memory_order_acquire)) return;
#ifndef __wasi__
    // A worker has it: its pixels come from there, counted as no frame's.
    if (!ImageTraffic::bOffFrame)
        while (withWorker_.load(std::memory_order_acquire) && pending_.load(std::memory_order_acquire))
            std::this_thread::yield();
#endif
    const std::lock_guard<std::mutex> lock(making_);
    if (!pending_.load(std::memory_order_relaxed)) return;  // made while this one waited
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    source_->Fill(pixels);
    source_.reset();
    if (!ImageTraffic::bOffFrame) ImageTraffic::decodedBytes += pixels.size();
    pending_.store(false, std::memory_order_release);
}

const std::vector<uint8_t>* TextureImage::PngFile() const {
    return pending_.load(std::memory_order_acquire) ? source_->PngFile() : nullptr;
}

PixelSource* TextureImage::PendingSource() const {
    return pending_.load(std::memory_order_acquire) ? source_.get() : nullptr;
}

void TextureImage::AcceptPixels(std::vector<uint8_t>&& made) const {
    const std::lock_guard<std::mutex> lock(making_);
    if (!pending_.load(std::memory_order_relaxed) || made.size() != static_cast<size_t>(width) * height * 4) return;
    pixels = std::move(made);
    source_.reset();
    pending_.store(false, std::memory_order_release);
}

bool TextureImage::TakeForWorker() const {
    if (!pending_.load(std::memory_order_acquire)) return false;
    // The exchange returns the old value, so one caller wins the claim until it is released.
    return !withWorker_.exchange(true, std::memory_order_acq_rel);
}

void TextureImage::ReleaseFromWorker() const {
    withWorker_.store(false, std::memory_order_release);
}

}  // namespace engine
