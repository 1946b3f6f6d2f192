#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>
#ifndef __wasi__
#include <condition_variable>
#include <thread>
#endif

#include "engine/platform/TextureImage.h"

namespace engine {

// Makes pictures' pixels away from the frame, so that a scene change's decoding happens
// behind its cover instead of freezing a frame: natively on a thread of its own. The
// browser gives the game one thread: there the page's own decoder makes a PNG's pixels on
// a worker of the page's, and they are copied in at the start of frames, in the order
// asked and in bands of at most a megabyte a frame; a picture made from others (a
// composition of layers) has them asked for first and is then made a band of rows at the
// start of each frame; any other picture the page cannot decode is made at the start of a
// frame, one a frame.
class PixelWorker {
public:
    // What one frame copies in from the page's decoder.
    static constexpr uint64_t kFrameHandOverBytes = 1'000'000;
    // What one frame makes of a picture made from others, once they are there.
    static constexpr uint64_t kFrameComposeBytes = 256'000;

    PixelWorker();
    ~PixelWorker();
    PixelWorker(const PixelWorker&) = delete;
    PixelWorker& operator=(const PixelWorker&) = delete;

    // Takes on an image whose pixels are still to be made (once; again it is a no-op).
    void Queue(const std::shared_ptr<const TextureImage>& image);
    // The start of a frame: in the browser, what the page made is taken in now.
    void BeginFrame();

private:
    void Run();
    std::shared_ptr<const TextureImage> Next();

    std::mutex lock_;
    std::deque<std::shared_ptr<const TextureImage>> queue_;
#ifdef __wasi__
    // Asked of the page's decoder, oldest first; a picture gone by the time its pixels
    // come is not copied.
    struct Asked {
        uint32_t ticket;
        std::weak_ptr<const TextureImage> image;
    };
    std::deque<Asked> asked_;
    // The oldest one whose pixels have come, while they are copied in band by band.
    struct Arriving {
        Asked asked;
        std::vector<uint8_t> pixels;  // the bands so far; room for all of them from the start
    };
    std::optional<Arriving> arriving_;
    // Starts copying in the oldest pixels that have come; false when there are none yet.
    bool TakeNextArrival();
    // A picture made from others, while it is made band by band.
    struct Composing {
        std::weak_ptr<const TextureImage> image;
        std::vector<uint8_t> pixels;  // the rows so far; room for all of them from the start
        int rows = 0;
    };
    std::optional<Composing> composing_;
    // Makes the oldest picture the page does not decode, or the next band of it, within
    // one frame's share.
    void MakeNext();
    // Asks for the pictures `image` is made from; true once they are all there. One of
    // them the page cannot decode is made now, and counts as this frame's one.
    bool PartsThere(const TextureImage& image, bool& bMadeOne);
    void ComposeBand();
    uint32_t nextTicket_ = 1;
    bool bCheck_ = false;  // the browser test's: each picture decoded here too, and compared
#else
    std::condition_variable wake_;
    bool bStopping_ = false;
    std::thread thread_;
#endif
};

}  // namespace engine
