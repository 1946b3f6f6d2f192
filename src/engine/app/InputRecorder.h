#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/Recording.h"

namespace engine {

// Writes a run to a replay file as it goes: the header once the settings store is open,
// then every frame as soon as it has run, flushed, so that a run that crashes or is
// killed leaves a file that plays up to its last frame.
class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // `start` holds everything but the frames; the store is read from the open store's
    // file. False, with `error`, when the file cannot be written.
    bool Open(const std::string& path, Recording start, std::string& error);
    // The frame that just ran: its time and the input it applied.
    void EndFrame(float dt, const std::vector<InputEvent>& events);
    // A normal end: the file says how many frames there were.
    void Finish();

    // The bytes of the file at `path`; empty when there is none.
    static std::string ReadFile(const std::string& path);

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    Recording::Frame frame_;
    size_t frames_ = 0;
    int listener_ = 0;
};

}  // namespace engine
