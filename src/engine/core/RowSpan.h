#pragma once
#include <algorithm>

namespace engine {

// Rows [first, end) of an image, counted from the bottom; empty when end <= first.
struct RowSpan {
    int first = 0, end = 0;

    bool empty() const { return end <= first; }
    // The smallest span holding both.
    void Add(RowSpan other) {
        if (other.empty()) return;
        if (empty()) {
            *this = other;
            return;
        }
        first = std::min(first, other.first);
        end = std::max(end, other.end);
    }
    // The part inside rows [0, rows).
    RowSpan Within(int rows) const { return {std::max(first, 0), std::min(end, rows)}; }
};

}  // namespace engine
