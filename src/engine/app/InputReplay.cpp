/*
 * Plays a recorded run with one frame of look-ahead: frame_ holds the frame about to play. Load
 * goes over the frames once to check them, returns to the first and reads it into frame_. From
 * then on BeginFrame hands frame_ to the input system, and EndFrame requests its screenshots and
 * reads the next one. The caller has to ask AtEnd before each BeginFrame, because frame_ holds
 * nothing new once the reader is done.
 */
#include "engine/app/InputReplay.h"

#include <filesystem>

#include "engine/app/BuildVersion.h"
#include "engine/app/ScreenshotRecorder.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace engine {

std::unique_ptr<InputReplay> InputReplay::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    auto replay = std::make_unique<InputReplay>();
    replay->path_ = path;
    if (!std::filesystem::is_regular_file(path, ec) || !replay->file_.Open(path)) {
        error = "replay " + path + ": no such file";
        return nullptr;
    }
    std::string why;
    if (!Recording::ParseHeader(replay->file_, replay->recording_, why)) {
        error = "replay " + path + ": damaged at " + why;
        return nullptr;
    }
    if (replay->recording_.build != BuildVersion()) {
        error = "replay " + path + ": frame 0: recorded by build " + replay->recording_.build + ", this is build " +
                BuildVersion() + "; it plays only in the build that made it";
        return nullptr;
    }
    // Every frame is checked before the first one plays, one frame in memory at a time.
    const long firstFrame = replay->file_.Tell();
    // A reader carries state from call to call (the frames counted, a frame time read ahead), so
    // the check has its own and playing starts with a fresh one.
    Recording::FrameReader check(replay->file_);
    Recording::FrameReader::Next next;
    while ((next = check.Read(replay->frame_, why)) == Recording::FrameReader::Next::Frame) {
    }
    if (next == Recording::FrameReader::Next::Damaged || !replay->file_.Seek(firstFrame)) {
        error = "replay " + path + ": damaged at " + why;
        return nullptr;
    }
    replay->frames_ = std::make_unique<Recording::FrameReader>(replay->file_);
    replay->ReadNext();
    return replay;
}

void InputReplay::ReadNext() {
    std::string why;
    switch (frames_->Read(frame_, why)) {
        case Recording::FrameReader::Next::Frame:
            return;
        case Recording::FrameReader::Next::Damaged:
            // It was whole when it was checked: someone changed it while it played.
            Log::Error("replay " + path_ + ": damaged at " + why + " (changed while it played)");
            [[fallthrough]];
        case Recording::FrameReader::Next::End:
            bAtEnd_ = true;
    }
}

float InputReplay::BeginFrame(InputSystem& input) {
    for (const InputEvent& e : frame_.events) input.Feed(e);
    return frame_.dt;
}

void InputReplay::EndFrame() {
    // The tags have to be requested before ReadNext, which overwrites frame_.
    for (const std::string& tag : frame_.shots) ScreenshotRecorder::Request(tag);
    ReadNext();
}

}  // namespace engine
