#pragma once
#include <cstdint>
#include <memory>

#include "engine/backend/PixelWorker.h"
#include "engine/core/RowSpan.h"
#include "engine/platform/TextureImage.h"

namespace engine {

// How much picture one frame may make and copy into a backend's copies, so that the
// pictures a scene change brings go up over the frames behind its cover instead of all in
// the first: a picture whose pixels are still to be made goes to the worker and is left
// out until they are there; a fresh copy is filled in bands of rows within the frame's
// budget and drawn once it is whole. Changed rows of a whole copy (a painted canvas, a
// font's new glyphs) always go, first in the frame, and count against the budget.
class UploadPacer {
public:
    static constexpr uint64_t kFrameBudgetBytes = 2'000'000;

    void BeginFrame();
    // Whether the image's pixels are there; if not, the worker is asked for them.
    bool PixelsReady(const std::shared_ptr<const TextureImage>& image);
    // The rows of a fresh copy, from `filled` up, that this frame may still copy (maybe
    // none), counted against the budget.
    RowSpan FreshRows(const TextureImage& image, int filled);
    // Rows that go whatever the budget says.
    void Spend(const TextureImage& image, RowSpan rows);
    // Whether the image has a whole copy in a backend with rows changed since: those go
    // first in a frame, so that the budget's rest is what fresh copies share.
    static bool HasChangedRows(const TextureImage& image);

private:
    PixelWorker worker_;
    uint64_t left_ = kFrameBudgetBytes;
};

// The filling of a backend's fresh copy of one image, band by band over frames.
struct CopyFill {
    int filled = 0;            // rows copied so far
    uint64_t version = 0;      // of the pixels being copied; a change starts again
};

}  // namespace engine
