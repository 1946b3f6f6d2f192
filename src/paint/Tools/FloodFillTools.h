#pragma once
#include <cstdint>
#include <vector>

#include "paint/Tools/PaintView.h"

namespace Tintoro::Tools {

// Work storage of the lock-area fills. The painting engine keeps one set, so that every fill
// after the first reuses it: the queue of runs still to grow from, one bit per pixel for
// "matches" and "flagged" in words of 64, and the pixel queues of the one-pixel-at-a-time
// fill.
struct LockFillQueues {
    struct Span {
        int y, left, right;
    };
    std::vector<Span> spans;
    std::vector<uint64_t> matchBits, flagBits;
    std::vector<uint8_t> rowReady;  // the row's match bits are computed
    std::vector<int> xs, ys;
};

// The lock-area fills. Each writes its name to the log, reads the seed pixel (x, y) of the
// buffer it compares (the view's surface or its paint mask), and — unless the seed is
// opaque pure black while the rules cannot draw on black — replaces the view's lock mask
// with a fresh surface-sized one in which exactly the pixels of the seed's 4-connected
// area of matching pixels are flagged 1. A pixel matches when each of its four channels
// matches on its own: equal to (or, with a threshold, within the rules' threshold of) the
// seed's channel, or, in the first three fills, the same channel of the paint colour. The
// seed itself is flagged only when the area has more than one pixel. Every fill works in
// `scratch`, which keeps its memory from one fill to the next.
class FloodFillTools {
public:
    // Surface buffer, exact match.
    static void LockAreaFill(int x, int y, const PaintView& view, LockFillQueues& scratch);
    // Mask buffer, exact match.
    static void LockAreaFillMaskOnly(int x, int y, const PaintView& view, LockFillQueues& scratch);
    // Surface buffer, within the threshold.
    static void LockMaskFillWithThreshold(int x, int y, const PaintView& view, LockFillQueues& scratch);
    // Mask buffer, within the threshold of the seed only.
    static void LockAreaFillWithThresholdMaskOnly(int x, int y, const PaintView& view, LockFillQueues& scratch);
};

}  // namespace Tintoro::Tools
