/*
 * Writes a small run out as text, parses it back and compares the fields, then damages that text
 * in many ways and expects each version to be refused. The text is a header, the frames in order
 * and an optional end line carrying the frame count. Damaged cases are cut from the good text at
 * offsets found by searching it, so a change to the written format can move or break them.
 */
#include "engine/app/Recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A replay file read back gives the run that was written; a damaged one is refused with
// the place of the damage, never read half-way into a run that differs.

namespace {

using engine::InputEvent;
using engine::InputEventType;
using engine::Recording;

Recording SampleRun() {
    Recording r;
    r.build = "0.1.0+abc";
    r.seed = 4000000123u;
    r.scene = "Intro";
    r.screenWidth = 720;
    r.screenHeight = 1280;
    r.appState = "2026-12-24 17:05:09";
    // The length is given because the text holds a zero byte; without it the string would stop
    // after "SQLite". The newlines inside show that the store can't be read back line by line.
    r.store = std::string("SQLite\0bytes\nwith lines\n", 24);
    r.storeWal = "";
    Recording::Frame first{1.f / 60.f, {}, {}};
    Recording::Frame second{0.1f, {}, {"stencil"}};
    second.events.push_back({InputEventType::PointerDown, {360.25f, 0.1f}, 0});
    second.events.push_back({InputEventType::PointerMove, {-3.5f, 1e-7f}, 1});
    second.events.push_back({InputEventType::Resize, {}, 0, 1280, 720});
    r.frames = {first, second};
    return r;
}

// With bEnd false the closing line is left out, as in a run that stopped without finishing its
// file.
std::string TextOf(const Recording& r, bool bEnd = true) {
    std::string text = r.HeaderText();
    for (const auto& frame : r.frames) text += Recording::FrameText(frame);
    if (bEnd) text += Recording::EndText(r.frames.size());
    return text;
}

TEST(Recording, ReadsBackExactlyWhatWasWritten) {
    const Recording written = SampleRun();
    for (bool bEnd : {true, false}) {  // a run cut off by a crash plays as far as it went
        Recording read;
        std::string error;
        ASSERT_TRUE(Recording::Parse(TextOf(written, bEnd), read, error)) << error;
        EXPECT_EQ(read.build, written.build);
        EXPECT_EQ(read.seed, written.seed);
        EXPECT_EQ(read.scene, written.scene);
        EXPECT_EQ(read.screenWidth, 720);
        EXPECT_EQ(read.appState, written.appState);
        EXPECT_EQ(read.store, written.store);
        ASSERT_EQ(read.frames.size(), 2u);
        EXPECT_EQ(read.frames[0].dt, written.frames[0].dt);
        ASSERT_EQ(read.frames[1].events.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            const InputEvent& a = read.frames[1].events[i];
            const InputEvent& b = written.frames[1].events[i];
            EXPECT_EQ(a.type, b.type);
            EXPECT_EQ(a.position.x, b.position.x);  // bit for bit
            EXPECT_EQ(a.position.y, b.position.y);
            EXPECT_EQ(a.pointerId, b.pointerId);
            EXPECT_EQ(a.width, b.width);
        }
        EXPECT_EQ(read.frames[1].shots, std::vector<std::string>{"stencil"});
    }
}

TEST(Recording, DamageIsNamedWithItsFrame) {
    const std::string good = TextOf(SampleRun());
    // The inner search finds the first frame line and the outer one the next; the final + 1 steps
    // over the newline, so a cut here keeps the first frame whole.
    const size_t secondFrame = good.find("\nf ", good.find("\nf ") + 1) + 1;
    const size_t event = good.find("\ne ") + 1;
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    // Frames are numbered from 0, so damage in the second frame is reported as frame 1. Floats are
    // written as the eight hex digits of their bits: 3c888889 is 1/60 and 47a8c000 is 86400. In
    // the NaN case, event + 12 skips "e 0 " and the eight digits of x, replacing that coordinate
    // alone.
    const std::vector<Case> cases = {
        {"empty", "", "header: not a replay file"},
        {"another format", "inkparlour-replay 2\n" + good.substr(good.find('\n') + 1), "header: format 2"},
        {"store shorter than said", good.substr(0, good.find("store ")) + "store 9999\nabc\n", "header: the settings"},
        {"cut in a line", good.substr(0, event + 5), "frame 1: the file ends in the middle"},
        {"unknown event type", good.substr(0, event) + "e 77" + good.substr(event + 3), "frame 1: bad input event"},
        {"NaN position", good.substr(0, event) + "e 0 7fc00000" + good.substr(event + 12), "frame 1: bad input event"},
        {"input before a frame", good.substr(0, good.find("f ")) + "e 0 00000000 00000000 0 0 0\n",
         "frame 0: input before"},
        {"a tag that is a path", good.substr(0, secondFrame) + "f 3c888889\ns ../../x\n", "frame 1: bad screenshot"},
        {"wrong frame count", good.substr(0, good.find("end ")) + "end 5\n", "frame 1: the frame count"},
        {"garbage line", good.substr(0, secondFrame) + "zz\n", "frame 0: unknown line"},
        {"frame time of a day", good.substr(0, secondFrame) + "f 47a8c000\n", "frame 1: bad frame time"},
    };
    for (const Case& c : cases) {
        Recording read;
        std::string error;
        EXPECT_FALSE(Recording::Parse(c.text, read, error)) << c.what;
        // rfind from position 0 can match only at the start, so the table needs just the beginning
        // of each message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.what << ": " << error;
    }
}

}  // namespace
