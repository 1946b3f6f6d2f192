#pragma once
#include <memory>
#include <string>

#include "engine/app/Recording.h"

namespace engine {

class InputSystem;

// Plays a replay file back: before each frame it feeds that frame's recorded input and
// gives its recorded time; after it, asks for the screenshots the run asked for then.
class InputReplay {
public:
    // Reads and checks the file. Nothing (with `error` naming the file and the frame)
    // when it cannot be read, is damaged or was recorded by another build.
    static std::unique_ptr<InputReplay> Load(const std::string& path, std::string& error);

    const Recording& recording() const { return recording_; }
    bool AtEnd() const { return next_ >= recording_.frames.size(); }
    // Feeds the next frame's input; returns its time.
    float BeginFrame(InputSystem& input);
    void EndFrame();

private:
    Recording recording_;
    size_t next_ = 0;
};

}  // namespace engine
