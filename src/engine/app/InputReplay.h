#pragma once
#include <memory>
#include <string>

#include "engine/app/Recording.h"
#include "engine/app/ReplayFileLines.h"

namespace engine {

class InputSystem;

// Plays a replay file back: before each frame it feeds that frame's recorded input and
// gives its recorded time; after it, asks for the screenshots the run asked for then.
// The file is read as it plays, a frame at a time, so memory stays the same whatever its
// length; it is checked whole before the first frame all the same.
class InputReplay {
public:
    // Reads the header and checks every frame. Nothing (with `error` naming the file and
    // the frame) when it cannot be read, is damaged or was recorded by another build.
    static std::unique_ptr<InputReplay> Load(const std::string& path, std::string& error);

    // How the run started; its frames are read as they play.
    const Recording& recording() const { return recording_; }
    bool AtEnd() const { return bAtEnd_; }
    // Feeds the next frame's input; returns its time.
    float BeginFrame(InputSystem& input);
    void EndFrame();

private:
    void ReadNext();

    std::string path_;
    Recording recording_;
    ReplayFileLines file_;
    std::unique_ptr<Recording::FrameReader> frames_;
    Recording::Frame frame_;
    bool bAtEnd_ = false;
};

}  // namespace engine
