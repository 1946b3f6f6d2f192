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
};

}  // namespace engine
