/*
 * Loads a checked recording and hands it out one frame at a time. The caller tests AtEnd, calls
 * BeginFrame, runs the frame, then calls EndFrame; neither of these checks next_ against the end.
 */
#include "engine/app/InputReplay.h"

#include <filesystem>

#include "engine/app/BuildVersion.h"
#include "engine/app/InputRecorder.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::unique_ptr<InputReplay> InputReplay::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // The error_code form reports a bad path through the return value instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "replay " + path + ": no such file";
        return nullptr;
    }
    auto replay = std::make_unique<InputReplay>();
    std::string why;
    if (!Recording::Parse(InputRecorder::ReadFile(path), replay->recording_, why)) {
        error = "replay " + path + ": damaged at " + why;
        return nullptr;
    }
    if (replay->recording_.build != BuildVersion()) {
        error = "replay " + path + ": frame 0: recorded by build " + replay->recording_.build + ", this is build " +
                BuildVersion() + "; it plays only in the build that made it";
        return nullptr;
    }
    return replay;
}

float InputReplay::BeginFrame(InputSystem& input) {
    const Recording::Frame& frame = recording_.frames[next_];
    for (const InputEvent& e : frame.events) input.Feed(e);
    return frame.dt;
}

void InputReplay::EndFrame() {
    // BeginFrame and EndFrame must read the same frame, so next_ moves on only after its
    // screenshot requests are sent.
    for (const std::string& tag : recording_.frames[next_].shots) ScreenshotRecorder::Request(tag);
    ++next_;
}

}  // namespace engine
