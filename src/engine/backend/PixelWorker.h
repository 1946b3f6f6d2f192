#pragma once
#include <deque>
#include <memory>
#include <mutex>
#ifndef __wasi__
#include <condition_variable>
#include <thread>
#endif

#include "engine/platform/TextureImage.h"

namespace engine {

// Makes pictures' pixels away from the frame, so that a scene change's decoding happens
// behind its cover instead of freezing a frame: natively on a thread of its own; in the
// browser, which gives the game one thread, one picture at the start of each frame.
class PixelWorker {
public:
    PixelWorker();
    ~PixelWorker();
    PixelWorker(const PixelWorker&) = delete;
    PixelWorker& operator=(const PixelWorker&) = delete;

    // Takes on an image whose pixels are still to be made (once; again it is a no-op).
    void Queue(const std::shared_ptr<const TextureImage>& image);
    // The start of a frame: in the browser, the next picture is made now.
    void BeginFrame();

private:
    void Run();
    std::shared_ptr<const TextureImage> Next();

    std::mutex lock_;
    std::deque<std::shared_ptr<const TextureImage>> queue_;
#ifndef __wasi__
    std::condition_variable wake_;
    bool bStopping_ = false;
    std::thread thread_;
#endif
};

}  // namespace engine
