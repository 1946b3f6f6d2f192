#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/InputEvent.h"

namespace engine {

// A recorded run: how it started (build, seed, first scene, screen, the settings store
// as it was loaded, the app's own start state such as its wall clock) and, frame by
// frame, the frame time, the input the frame applied and the screenshots asked for in
// it. Replaying it headless gives the same run.
//
// The file is text, one record a line, floats as their exact bits in hex:
//   inkparlour-replay 1
//   build <version>
//   seed <n>
//   scene <name>
//   screen <width> <height>
//   app <bytes>\n<that many bytes>\n
//   store <bytes>\n<that many bytes>\n
//   wal <bytes>\n<that many bytes>\n
//   f <dt>                      one per frame, then that frame's
//   e <type> <x> <y> <pointer> <width> <height>
//   s <tag>
//   end <frames>                absent when the run did not end normally
class Recording {
public:
    static constexpr int kFormat = 1;

    struct Frame {
        float dt = 0;
        std::vector<InputEvent> events;
        std::vector<std::string> shots;
    };

    std::string build;
    uint32_t seed = 0;
    std::string scene;
    int screenWidth = 0, screenHeight = 0;
    std::string appState;
    std::string store;     // the bytes of the store's file; empty: no file
    std::string storeWal;  // and of its write-ahead log, which may hold its latest saves
    std::vector<Frame> frames;

    // The start of the file, up to the first frame.
    std::string HeaderText() const;
    static std::string FrameText(const Frame& frame);
    static std::string EndText(size_t frames);

    // Reads a whole file. False on damage, with `error` naming what is wrong and where
    // ("frame 12: ..." or "header: ..."). Does not judge the build: see build.
    static bool Parse(std::string_view text, Recording& out, std::string& error);

    // Where a replay is read from, a line at a time: a text in memory, or a file read as
    // it goes (ReplayFileLines), so that a run of any length needs one frame's memory.
    class Source {
    public:
        virtual ~Source() = default;
        virtual bool AtEnd() = 0;
        // The next line without its '\n', valid until the next call. False when no whole
        // line is left; `line` then holds the line cut short (possibly empty).
        virtual bool NextLine(std::string_view& line) = 0;
        // The next `n` bytes, then a '\n'.
        virtual bool Bytes(size_t n, std::string& out) = 0;
    };
    // The header, up to the first frame, into `out` (its frames untouched).
    static bool ParseHeader(Source& in, Recording& out, std::string& error);

    // The frames after the header, one at a time.
    class FrameReader {
    public:
        enum class Next { Frame, End, Damaged };
        explicit FrameReader(Source& in) : in_(in) {}
        // The next frame into `frame` (its lists reused); End after the last one (the end
        // line, or a run cut off between frames); Damaged with `error` as Parse names it.
        Next Read(Frame& frame, std::string& error);

    private:
        Source& in_;
        size_t started_ = 0;  // frames whose first line has been read
        bool bPending_ = false;  // the next frame's first line is read: its time is here
        float pendingDt_ = 0;
        bool bEnded_ = false;
    };
};

}  // namespace engine
