#pragma once
// Every line the game says to the player in words, in one table: a translation replaces
// the table and nothing else.
#include <array>
#include <cstddef>

namespace text {

enum class Line {
    // The question before a rewarded video, its choices, and what it says when nothing
    // was unlocked.
    UnlockDesignQuestion,
    UnlockInkQuestion,
    UnlockWatch,
    UnlockNotNow,
    UnlockKeptLocked,
    UnlockNoVideo,
    UnlockClosedEarly,
    UnlockDone,
    // The question's coin choice (with the price filled in) and what it says without them.
    UnlockForCoins,
    UnlockNotEnoughCoins,
    Count
};

inline constexpr std::array<const char*, static_cast<size_t>(Line::Count)> kLines = {
    "Watch a short video to unlock this design?",
    "Watch a short video to unlock this ink?",
    "Watch",
    "Not now",
    "Still locked. Tap it again any time.",
    "No video is ready right now. Try again later.",
    "The video ended early, so it stays locked.",
    "Unlocked!",
    "Unlock for %d coins",
    "Not enough coins yet. Collect the daily reward!",
};

constexpr const char* Say(Line line) { return kLines[static_cast<size_t>(line)]; }

}  // namespace text
