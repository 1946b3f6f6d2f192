// The painting engine's two hot operations against general imaging libraries:
// - the additive ink stamp into a 256 × 256 surface, against pixman's OVER of a solid
//   opaque colour through the brush's alpha as an a8 mask: 48 × 48 in the middle, the
//   widths around it that leave a row's last pixels short of eight, and half over each
//   edge;
// - the lock-area fill of a 256 × 256 design mask, against OpenCV's mask-only flood fill;
// - and a plain memcpy of the stamp's rows as the floor.
// Before timing, each peer's result is checked against ours, so that the comparison is
// between equal work.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "paint/Tools/BitmapBrushesTools.h"
#include "paint/Tools/FloodFillTools.h"
#include "paint/Tools/PaintView.h"

namespace {

constexpr int kSize = 256;
constexpr int kBrush = 48;

// Where a stamp goes and how wide its brush is: the middle of the surface at widths
// around a multiple of eight, and half over each edge.
struct StampCase {
    int width;
    int x, y;
};
constexpr StampCase kMiddle{kBrush, 128, 128};

// A soft round ink brush: alpha falls off with the square of the distance from the centre.
std::vector<uint8_t> InkBrush(int size) {
    std::vector<uint8_t> brush(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - (size - 1) / 2.f, dy = y - (size - 1) / 2.f;
            const float r = std::sqrt(dx * dx + dy * dy) / (size / 2.f);
            uint8_t* p = &brush[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = r < 1 ? static_cast<uint8_t>(std::lround(255 * (1 - r * r))) : 0;
        }
    return brush;
}

// An opaque design of varied colours, as the salon's canvas starts.
std::vector<uint8_t> DesignSurface() {
    std::vector<uint8_t> surface(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            uint8_t* p = &surface[(y * kSize + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7 + y);
            p[1] = static_cast<uint8_t>(y * 5 + 40);
            p[2] = static_cast<uint8_t>((x ^ y) * 3);
            p[3] = 255;
        }
    return surface;
}

// A design's paint mask: an opaque white flower with holes and a few separate islands on
// black, the seed being its first white pixel (lowest row, then leftmost), as the salon
// derives them.
std::vector<uint8_t> DesignMask(int& seedX, int& seedY) {
    std::vector<uint8_t> mask(kSize * kSize * 4);
    seedX = seedY = -1;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = x - 128.f, dy = y - 128.f;
            const float r = std::sqrt(dx * dx + dy * dy), angle = std::atan2(dy, dx);
            const bool petals = r < 100 + 18 * std::sin(6 * angle);
            const bool ringGap = r > 40 && r < 46 && std::sin(3 * angle) > 0;
            const bool hole = std::hypot(dx - 50, dy + 20) < 12;
            const bool island = std::hypot(x - 20.f, y - 230.f) < 10 || std::hypot(x - 230.f, y - 235.f) < 8;
            const bool white = (petals && !ringGap && !hole) || island;
            uint8_t* p = &mask[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = white ? 255 : 0;
            p[3] = 255;
            if (white && seedY < 0) seedX = x, seedY = y;
        }
    return mask;
}

// The salon's ink set-up lent to the stamp as a view: red, additive with the brush's own
// alpha, protected black, the lock area on and flagged everywhere.
struct InkEngine {
    StampCase at;
    std::vector<uint8_t> pixels = DesignSurface();
    std::vector<uint8_t> brush;
    std::vector<uint8_t> lock;
    Tintoro::Tools::PaintView view;

    explicit InkEngine(StampCase c) : at(c), brush(InkBrush(c.width)) {
        lock.assign(pixels.size(), 0);
        for (size_t i = 0; i < lock.size(); i += 4) lock[i] = 1;
        view.pixels = pixels;
        view.width = view.height = kSize;
        view.lockMask = &lock;
        view.brush = {brush, c.width, c.width};
        view.rules.mode = Tintoro::BrushProperties::Default;
        view.rules.additive = true;
        view.rules.useBrushAlpha = true;
        view.rules.canDrawOnBlack = false;
        view.rules.paintColor = {255, 0, 0, 255};
        view.rules.useLockArea = true;
    }
    void Stamp() { Tintoro::Tools::BitmapBrushesTools::DrawCustomBrush2(at.x, at.y, view); }
};

// pixman over a copy of the same surface. Our brush row r >= 1 lands one row lower and
// one column further right than its number, so the composite is placed at
// (startX + 1, startY - 1) to put every brush pixel on the surface pixel ours changes;
// pixman clips what falls off the surface.
struct PixmanStamp {
    StampCase at;
    std::vector<uint8_t> surface = DesignSurface();
    std::vector<uint8_t> alpha;
    pixman_image_t* dst;
    pixman_image_t* mask;
    pixman_image_t* src;
    int destX, destY;

    explicit PixmanStamp(StampCase c)
        : at(c), destX(c.x - c.width / 2 + 1), destY(c.y - c.width / 2 - 1) {
        const auto brush = InkBrush(c.width);
        const int stride = (c.width + 3) / 4 * 4;  // a8 rows are whole 32-bit words
        alpha.assign(static_cast<size_t>(stride) * c.width, 0);
        for (int y = 0; y < c.width; ++y)
            for (int x = 0; x < c.width; ++x)
                alpha[static_cast<size_t>(y) * stride + x] = brush[(static_cast<size_t>(y) * c.width + x) * 4 + 3];
        dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, kSize, kSize, reinterpret_cast<uint32_t*>(surface.data()),
                                       kSize * 4);
        mask = pixman_image_create_bits(PIXMAN_a8, c.width, c.width, reinterpret_cast<uint32_t*>(alpha.data()), stride);
        const pixman_color_t red{0xFFFF, 0, 0, 0xFFFF};
        src = pixman_image_create_solid_fill(&red);
    }
    ~PixmanStamp() {
        pixman_image_unref(src);
        pixman_image_unref(mask);
        pixman_image_unref(dst);
    }
    void Stamp() {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, destX, destY, at.width, at.width);
    }
};

// With an opaque colour OVER is the same lerp as our blend up to rounding: one stamp each
// from the same surface agrees within 1 on every channel of brush rows 2 and up (rows 0
// and 1 of ours share a surface row, so that row is blended twice by design), wherever
// both land inside the surface (ours wraps its edge columns into the next row).
std::string CompareStamps(StampCase c) {
    InkEngine ours(c);
    PixmanStamp peer(c);
    ours.Stamp();
    peer.Stamp();
    for (int r = 2; r < c.width; ++r)
        for (int x = 0; x < c.width; ++x) {
            const int sx = peer.destX + x, sy = peer.destY + r;
            if (sx < 1 || sx > kSize - 2 || sy < 0 || sy >= kSize) continue;
            const size_t i = (static_cast<size_t>(sy) * kSize + sx) * 4;
            for (int k = 0; k < 4; ++k)
                if (std::abs(ours.pixels[i + k] - peer.surface[i + k]) > 1)
                    return "pixman differs by more than 1 at brush pixel (" + std::to_string(x) + ", " +
                           std::to_string(r) + ")";
        }
    return {};
}

void BM_Stamp_Ours(benchmark::State& state, StampCase c) {
    InkEngine ink(c);
    for (auto _ : state) {
        ink.Stamp();
        benchmark::DoNotOptimize(ink.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.width * c.width);
}

void BM_Stamp_Pixman(benchmark::State& state, StampCase c) {
    if (const std::string error = CompareStamps(c); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    PixmanStamp peer(c);
    for (auto _ : state) {
        peer.Stamp();
        benchmark::DoNotOptimize(peer.surface.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * c.width * c.width);
}

// Each case ours and then pixman's, so that the two figures stand side by side.
#define STAMP_CASE(name, ...)                                           \
    BENCHMARK_CAPTURE(BM_Stamp_Ours, name, StampCase{__VA_ARGS__});     \
    BENCHMARK_CAPTURE(BM_Stamp_Pixman, name, StampCase{__VA_ARGS__})
STAMP_CASE(48, kMiddle.width, kMiddle.x, kMiddle.y);
STAMP_CASE(47, 47, 128, 128);
STAMP_CASE(49, 49, 128, 128);
STAMP_CASE(50, 50, 128, 128);
STAMP_CASE(left, kBrush, 0, 128);
STAMP_CASE(right, kBrush, kSize - 1, 128);
STAMP_CASE(bottom, kBrush, 128, 0);
STAMP_CASE(top, kBrush, 128, kSize - 1);
#undef STAMP_CASE

void BM_StampRows_Memcpy(benchmark::State& state) {
    std::vector<uint8_t> surface = DesignSurface();
    const std::vector<uint8_t> brush = InkBrush(kBrush);
    for (auto _ : state) {
        for (int r = 0; r < kBrush; ++r)
            std::memcpy(&surface[((kMiddle.y - kBrush / 2 + r) * kSize + kMiddle.x - kBrush / 2) * 4],
                        &brush[r * kBrush * 4], kBrush * 4);
        benchmark::DoNotOptimize(surface.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBrush * kBrush);
}
BENCHMARK(BM_StampRows_Memcpy);

// The game's fill: mask only, within the threshold of the seed, as the ink brush sets it.
struct MaskFill {
    std::vector<uint8_t> mask, lock;
    Tintoro::Tools::LockFillQueues scratch;
    Tintoro::Tools::PaintView view;
    int seedX, seedY;

    MaskFill() {
        engine::Log::SetEchoToStderr(false);  // every fill logs its name
        mask = DesignMask(seedX, seedY);
        view.width = view.height = kSize;
        view.paintMask = mask;
        view.lockMask = &lock;
        view.rules.canDrawOnBlack = false;
    }
    void Fill() { Tintoro::Tools::FloodFillTools::LockAreaFillWithThresholdMaskOnly(seedX, seedY, view, scratch); }
};

// OpenCV's fill of the same mask as one 8-bit channel, into a zeroed (w + 2) × (h + 2)
// mask, 4-connected, exact value (the mask is only black and white, so this is the same
// area as ours within the threshold).
struct OpenCvFill {
    std::vector<uint8_t> gray;
    cv::Mat image, mask;
    int seedX, seedY;

    OpenCvFill() {
        cv::setNumThreads(1);
        const auto rgba = DesignMask(seedX, seedY);
        gray.resize(kSize * kSize);
        for (int i = 0; i < kSize * kSize; ++i) gray[i] = rgba[i * 4];
        image = cv::Mat(kSize, kSize, CV_8UC1, gray.data());
        mask = cv::Mat(kSize + 2, kSize + 2, CV_8UC1);
    }
    int Fill() {
        mask.setTo(0);
        return cv::floodFill(image, mask, cv::Point(seedX, seedY), cv::Scalar(255), nullptr, cv::Scalar(), cv::Scalar(),
                             4 | cv::FLOODFILL_MASK_ONLY | (1 << 8));
    }
};

std::string CompareFills(int& area) {
    MaskFill ours;
    OpenCvFill peer;
    ours.Fill();
    area = peer.Fill();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool flaggedByUs = ours.lock[(y * kSize + x) * 4] == 1;
            const bool flaggedByPeer = peer.mask.at<uint8_t>(y + 1, x + 1) != 0;
            if (flaggedByUs != flaggedByPeer)
                return "OpenCV's area differs at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    return {};
}

void BM_Fill_Ours(benchmark::State& state) {
    MaskFill fill;
    for (auto _ : state) {
        fill.Fill();
        benchmark::DoNotOptimize(fill.lock.data());
    }
}
BENCHMARK(BM_Fill_Ours);

void BM_Fill_OpenCV(benchmark::State& state) {
    int area = 0;
    if (const std::string error = CompareFills(area); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    OpenCvFill peer;
    for (auto _ : state) benchmark::DoNotOptimize(peer.Fill());
    state.counters["area"] = area;
}
BENCHMARK(BM_Fill_OpenCV);

}  // namespace

BENCHMARK_MAIN();
