/*
 * Shares a per-frame byte budget, at four bytes a pixel, between changed rows, which always go,
 * and fresh copies, which take what is left.
 */
#include "engine/backend/UploadPacer.h"

#include <algorithm>

namespace engine {

void UploadPacer::BeginFrame() {
    left_ = kFrameBudgetBytes;
    worker_.BeginFrame();
}

bool UploadPacer::PixelsReady(const std::shared_ptr<const TextureImage>& image) {
    if (image->hasPixels()) return true;
    worker_.Queue(image);
    return false;
}

RowSpan UploadPacer::FreshRows(const TextureImage& image, int filled) {
    const uint64_t rowBytes = static_cast<uint64_t>(image.width) * 4;
    // Whole rows only: with 2,000,000 bytes left and a width of 1024 (4096 bytes a row), at most
    // 488 rows go.
    const int rows = static_cast<int>(std::min<uint64_t>(left_ / rowBytes, static_cast<uint64_t>(image.height - filled)));
    left_ -= static_cast<uint64_t>(rows) * rowBytes;
    return {filled, filled + rows};
}

bool UploadPacer::HasChangedRows(const TextureImage& image) {
    const TextureBinding* binding = image.binding.get();
    return binding && binding->version != 0 && binding->version != image.version;
}

void UploadPacer::Spend(const TextureImage& image, RowSpan rows) {
    if (rows.empty()) return;
    const uint64_t bytes = static_cast<uint64_t>(rows.end - rows.first) * image.width * 4;
    // Stops at zero, since forced rows may cost more than is left and the unsigned budget would
    // wrap.
    left_ -= std::min(left_, bytes);
}

}  // namespace engine
