/*
 * Streams a live run to disk as replay text. Open writes the header and registers a listener; tags
 * it hears gather in frame_ until EndFrame adds the time and input, writes the record and clears
 * them. Without an open file, EndFrame and Finish do nothing.
 */
#include "engine/app/InputRecorder.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/app/ScreenshotRecorder.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"

namespace engine {

InputRecorder::~InputRecorder() {
    if (listener_) ScreenshotRecorder::RemoveRequestListener(listener_);
    if (file_) std::fclose(file_);
}

std::string InputRecorder::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool InputRecorder::Open(const std::string& path, Recording start, std::string& error) {
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the replay file " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    // The main file can lack commits that still sit in the write-ahead log, so both are copied. A
    // store kept in memory has no path, and start then keeps what the caller gave.
    if (!Settings::FilePath().empty()) {
        start.store = ReadFile(Settings::FilePath());
        start.storeWal = ReadFile(Settings::FilePath() + "-wal");
    }
    const std::string header = start.HeaderText();
    std::fwrite(header.data(), 1, header.size(), file_);
    std::fflush(file_);
    listener_ = ScreenshotRecorder::AddRequestListener([this](const std::string& tag) { frame_.shots.push_back(tag); });
    return true;
}

void InputRecorder::EndFrame(float dt, const std::vector<InputEvent>& events) {
    if (!file_) return;
    frame_.dt = dt;
    frame_.events.assign(events.begin(), events.end());
    const std::string text = Recording::FrameText(frame_);
    // The events are replaced on the next call, but the listener only appends tags; left here,
    // they would be written again with the next frame.
    frame_.shots.clear();
    ++frames_;
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        Log::Error("Replay file " + path_ + ": write failed at frame " + std::to_string(frames_ - 1) +
                   "; recording stops");
        // A null file_ turns later calls into no-ops and keeps the destructor from closing it
        // twice.
        std::fclose(file_);
        file_ = nullptr;
    }
}

void InputRecorder::Finish() {
    if (!file_) return;
    const std::string text = Recording::EndText(frames_);
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fclose(file_);
    file_ = nullptr;
}

}  // namespace engine
