#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/Host.h"

namespace engine {

// The game's flags: --headless, --frames N, --screenshot PATH, --screenshots DIR,
// --data-dir DIR, --seed N, --scene NAME, --autoplay, --monkey FRAMES, --record FILE,
// --replay FILE.
class CommandLine {
public:
    // Fills `out`; false with `error` set on an unknown flag, a missing or bad value.
    static bool Parse(const std::vector<std::string>& args, Host::Options& out, std::string& error);
    // The flags, for a program called `program`.
    static std::string Usage(std::string_view program);
};

}  // namespace engine
