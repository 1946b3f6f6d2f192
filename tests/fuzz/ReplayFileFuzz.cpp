// A replay file as any bytes: read or refused with the place of the damage; one that
// reads writes back as a file that reads the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/app/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Recording run;
    std::string error;
    if (!engine::Recording::Parse(std::string_view(reinterpret_cast<const char*>(data), size), run, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string text = run.HeaderText();
    for (const auto& frame : run.frames) text += engine::Recording::FrameText(frame);
    engine::Recording again;
    if (!engine::Recording::Parse(text, again, error) || again.frames.size() != run.frames.size() ||
        again.store != run.store || again.seed != run.seed)
        std::abort();
    return 0;
}
