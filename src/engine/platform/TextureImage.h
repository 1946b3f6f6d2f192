#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/RowSpan.h"
#include "engine/platform/PixelSource.h"
#include "engine/platform/TextureBinding.h"

namespace engine {

// A texture's pixels as a backend sees them: RGBA8, width × height × 4 bytes, row 0 at
// the bottom, and a version that moves whenever they change. A texture keeps its pixels
// in one and shares it with every frame that draws it, so a frame a backend keeps can be
// drawn after the texture itself is gone.
//
// An image may be made with its size only and a source for its pixels, which are made
// the first time anyone asks for them: whoever reads `pixels` calls EnsurePixels() first.
struct TextureImage {
    int width = 1;
    int height = 1;
    // Made on a const image by EnsurePixels, which does not change what the image shows.
    mutable std::vector<uint8_t> pixels;
    uint64_t version = 1;
    // The rows changed since the backend copy last caught up with `version` (all of them
    // after a full change); a fresh copy takes every row whatever this says. The copy
    // that catches up clears it, on a const image like the binding.
    mutable RowSpan changedRows;
    // The backend's uploaded copy, released with the pixels. Drawing sets it on a const
    // image since it does not change the pixels.
    mutable std::unique_ptr<TextureBinding> binding;

    // Gives the image its size and the source of its pixels, which are still to be made.
    void SetSource(int w, int h, std::unique_ptr<PixelSource> from);
    // Makes the pixels if they are still to be made; safe from any thread, and the
    // first caller makes them while the others wait. The game's thread waits for a worker
    // that has taken the image on rather than making them twice.
    void EnsurePixels() const;
    bool hasPixels() const { return !pending_.load(std::memory_order_acquire); }
    // Hands the image to a worker: true the first time, while its pixels are still to be
    // made. Released, it is the game's again (a worker that stops before it got there).
    bool TakeForWorker() const;
    void ReleaseFromWorker() const;
    // For a worker that decodes elsewhere: the PNG file the pixels are still to be made
    // from (nullptr when made, or not from a file), and the pixels it made, taken if they
    // are still to be made and of the image's size (else dropped). The game's thread only.
    const std::vector<uint8_t>* PngFile() const;
    // For a worker that makes the pixels itself a band at a time and hands them over
    // whole (AcceptPixels): their source while they are still to be made, else nullptr.
    // The game's thread only.
    PixelSource* PendingSource() const;
    void AcceptPixels(std::vector<uint8_t>&& made) const;

private:
    mutable std::unique_ptr<PixelSource> source_;
    mutable std::atomic<bool> pending_{false};
    mutable std::atomic<bool> withWorker_{false};
    mutable std::mutex making_;
};

}  // namespace engine
