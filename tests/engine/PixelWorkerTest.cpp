#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/backend/PixelWorker.h"
#include "engine/backend/UploadPacer.h"
#include "engine/platform/ImageTraffic.h"
#include "engine/platform/TextureImage.h"

// Pictures made away from the frame: what the worker makes is no frame's, the game's
// thread waits for what the worker has taken on instead of making it again, and what
// nobody handed over is made (and counted) where it is first needed.

namespace {

using namespace engine;

// Fills every byte with one value, slowly enough that the game's thread comes asking
// while the worker is at it; counts how often it ran.
class SlowFill : public PixelSource {
public:
    SlowFill(uint8_t value, std::atomic<int>& runs) : value_(value), runs_(runs) {}
    void Fill(std::vector<uint8_t>& pixels) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::fill(pixels.begin(), pixels.end(), value_);
        ++runs_;
    }

private:
    uint8_t value_;
    std::atomic<int>& runs_;
};

std::shared_ptr<TextureImage> Pending(int w, int h, uint8_t value, std::atomic<int>& runs) {
    auto image = std::make_shared<TextureImage>();
    image->SetSource(w, h, std::make_unique<SlowFill>(value, runs));
    return image;
}

TEST(PixelWorker, MakesPicturesOffTheFrameAndTheFrameWaitsForThem) {
    std::atomic<int> runs = 0;
    const auto queued = Pending(8, 4, 7, runs);
    const auto notQueued = Pending(2, 2, 9, runs);
    const uint64_t before = ImageTraffic::decodedBytes;
    {
        PixelWorker worker;
        worker.Queue(queued);
        worker.Queue(queued);  // once is enough
        queued->EnsurePixels();  // waits for the worker
        ASSERT_TRUE(queued->hasPixels());
        EXPECT_EQ(queued->pixels.size(), 8u * 4 * 4);
        EXPECT_EQ(queued->pixels[0], 7);
        EXPECT_EQ(ImageTraffic::decodedBytes, before) << "the worker's pixels are no frame's";
    }
    notQueued->EnsurePixels();
    EXPECT_EQ(notQueued->pixels[0], 9);
    EXPECT_EQ(ImageTraffic::decodedBytes, before + 2 * 2 * 4) << "made on the game's thread: counted";
    EXPECT_EQ(runs, 2) << "each picture made once";
}

TEST(PixelWorker, APictureItNeverGotToIsTheGamesAgain) {
    std::atomic<int> runs = 0;
    auto first = Pending(64, 64, 1, runs), second = Pending(64, 64, 2, runs);
    {
        PixelWorker worker;
        worker.Queue(first);
        worker.Queue(second);
    }  // stops at once, whatever is left
    second->EnsurePixels();  // must not wait for a worker that is gone
    first->EnsurePixels();
    EXPECT_EQ(second->pixels[0], 2);
    EXPECT_EQ(first->pixels[0], 1);
}

// The page's decoder makes the pixels from the file elsewhere and hands them in: taken
// while they are still to be made and of the image's size, dropped once the game made them.
class FileFill : public PixelSource {
public:
    explicit FileFill(std::vector<uint8_t> file) : file_(std::move(file)) {}
    void Fill(std::vector<uint8_t>& pixels) override { std::fill(pixels.begin(), pixels.end(), uint8_t{3}); }
    const std::vector<uint8_t>* PngFile() const override { return &file_; }

private:
    std::vector<uint8_t> file_;
};

TEST(PixelWorker, PixelsMadeElsewhereAreTakenOnlyWhileStillToBeMade) {
    TextureImage image;
    image.SetSource(2, 1, std::make_unique<FileFill>(std::vector<uint8_t>{0x89, 'P', 'N', 'G'}));
    ASSERT_NE(image.PngFile(), nullptr);
    EXPECT_EQ(image.PngFile()->size(), 4u);
    image.AcceptPixels(std::vector<uint8_t>(4, 9));
    EXPECT_FALSE(image.hasPixels()) << "not the image's size: dropped";
    const uint64_t before = ImageTraffic::decodedBytes;
    image.AcceptPixels(std::vector<uint8_t>(8, 9));
    ASSERT_TRUE(image.hasPixels());
    EXPECT_EQ(image.pixels, std::vector<uint8_t>(8, 9));
    EXPECT_EQ(ImageTraffic::decodedBytes, before) << "made elsewhere: no frame's decoding";
    EXPECT_EQ(image.PngFile(), nullptr) << "made: nothing left to decode";
    image.AcceptPixels(std::vector<uint8_t>(8, 1));
    EXPECT_EQ(image.pixels[0], 9) << "made already: what comes later is dropped";

    TextureImage made;
    made.SetSource(2, 1, std::make_unique<FileFill>(std::vector<uint8_t>{1}));
    made.EnsurePixels();
    made.AcceptPixels(std::vector<uint8_t>(8, 9));
    EXPECT_EQ(made.pixels[0], 3) << "the game made them first";
}

// A fresh copy goes up in bands within a frame's budget; a whole copy's changed rows always.
TEST(UploadPacer, SpreadsFreshCopiesOverFrames) {
    TextureImage big;
    big.width = 1000;
    big.height = 1200;  // 4.8 MB: three frames at 2 MB
    UploadPacer pacer;
    int filled = 0, frames = 0;
    while (filled < big.height) {
        pacer.BeginFrame();
        const RowSpan rows = pacer.FreshRows(big, filled);
        ASSERT_FALSE(rows.empty()) << "frame " << frames;
        EXPECT_LE(static_cast<uint64_t>(rows.end - rows.first) * big.width * 4, UploadPacer::kFrameBudgetBytes);
        filled = rows.end;
        ++frames;
    }
    EXPECT_EQ(frames, 3);
    pacer.BeginFrame();
    pacer.Spend(big, {0, big.height});
    EXPECT_TRUE(pacer.FreshRows(big, 0).empty()) << "the frame's budget is spent";
}

}  // namespace
