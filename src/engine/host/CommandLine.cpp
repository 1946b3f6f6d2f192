/*
 * Turns the argument list into Host::Options in one pass from left to right, each flag taking its
 * value from the argument after it. The first mistake stops the pass with a message in `error`;
 * `out` then still holds what earlier flags set, so it is only meant for use when Parse() returns
 * true. Flags that exclude each other are checked once the pass is over.
 */
#include "engine/host/CommandLine.h"

#include <charconv>

namespace engine {
namespace {
// Accepts the text only if the number uses all of it: from_chars reads 12 from "12x" and stops at
// the x, so ptr is not at the end and the text is refused. Empty text, leading spaces, a plus sign
// and values too large for T fail too, as does a minus sign when T is unsigned.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}
}  // namespace

std::string CommandLine::Usage(std::string_view program) {
    // As wide as "usage: ", the program name and one space, so that the continued lines start
    // under the first flag: 12 spaces for a name of 4 letters.
    const std::string indent(std::string("usage: ").size() + program.size() + 1, ' ');
    return "usage: " + std::string(program) + " [--headless] [--frames N] [--scene NAME] [--autoplay]\n" + indent +
           "[--screenshot PATH] [--screenshots DIR] [--data-dir DIR] [--seed N]\n"
           + indent + "[--monkey FRAMES] [--record FILE] [--replay FILE]\n"
           "  --headless         no window, no sound; a fixed 1/60 s clock\n"
           "  --frames N         stop after N frames\n"
           "  --scene NAME       start in that scene instead of the first\n"
           "  --autoplay         the bot plays\n"
           "  --screenshot PATH  write the last frame as PNG\n"
           "  --screenshots DIR  headless: a PNG per scene change\n"
           "  --data-dir DIR     where the settings store lives\n"
           "  --seed N           seed of the random numbers\n"
           "  --monkey FRAMES    headless: random input mixed with the bot's moves, FRAMES frames\n"
           "  --record FILE      write the run's input to a replay file\n"
           "  --replay FILE      play a replay file back headless\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, Host::Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            // Moves the loop's own index, so that the value is not read as a flag on the next
            // round.
            v = args[++i];
            // An empty name would quietly mean the default (the player's own store, the
            // first scene): a mistake, said as one.
            if (v.empty()) {
                error = flag + " needs a value, not an empty one";
                return false;
            }
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            out.bHeadless = true;
        } else if (flag == "--autoplay") {
            out.bAutoplay = true;
        } else if (flag == "--frames") {
            if (!value(v)) return false;
            // Zero is allowed and runs no frames. A negative count is refused because Host takes
            // one to mean no limit.
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames wants a whole number of frames, not '" + v + "'";
                return false;
            }
        } else if (flag == "--seed") {
            // Parsed into a local so that out.seed is set only by a good value. Host tells a given
            // seed from none, and 0 counts as given.
            uint32_t seed = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, seed)) {
                error = "--seed wants a whole number, not '" + v + "'";
                return false;
            }
            out.seed = seed;
        } else if (flag == "--monkey") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.monkeyFrames) || out.monkeyFrames <= 0) {
                error = "--monkey wants a positive number of frames, not '" + v + "'";
                return false;
            }
            // Shares the limit with --frames, so the later flag wins: "--monkey 100 --frames 50"
            // stops after 50 frames, the other order after 100.
            out.frames = out.monkeyFrames;
            out.bHeadless = true;
        } else if (flag == "--record") {
            if (!value(out.recordPath)) return false;
        } else if (flag == "--replay") {
            if (!value(out.replayPath)) return false;
            out.bHeadless = true;
        } else if (flag == "--screenshot") {
            if (!value(out.screenshotPath)) return false;
        } else if (flag == "--screenshots") {
            if (!value(out.screenshotsDir)) return false;
        } else if (flag == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (flag == "--scene") {
            if (!value(out.scene)) return false;
        } else {
            error = "unknown flag '" + flag + "'";
            return false;
        }
    }
    // Checked after the loop so that the order of the flags does not matter. A --seed beside
    // --replay is let through, but Host replaces it with the recorded one.
    if (!out.replayPath.empty() && (out.bAutoplay || out.monkeyFrames > 0 || !out.scene.empty())) {
        error = "--replay plays the recorded run; --autoplay, --monkey and --scene do not go with it";
        return false;
    }
    return true;
}

}  // namespace engine
