/*
 * Turns a run into the lines of a replay file and back. The text begins with a header of fixed
 * order, followed by an "f" line per frame with its "e" input and "s" screenshot lines, and may
 * close with an "end" line that holds the frame count. Reading goes through a Source, so the same
 * parser serves a text in memory and other sources. ParseHeader has to run first, as it leaves the
 * source at the first frame, where a FrameReader takes over. The writers and the parsers must
 * change together, and so must kFormat if old files are to be refused.
 */
#include "engine/app/Recording.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdio>

namespace engine {
namespace {

constexpr std::string_view kMagic = "inkparlour-replay";
// More than any frame of real input holds; a damaged count must not run the memory out.
constexpr size_t kMostEventsPerFrame = 4096;
constexpr int kLargestScreen = 16384;

// Writes the float's bit pattern as eight hex digits, so that Float gets back exactly the same
// value, with no decimal rounding: 1.0 becomes "3f800000".
std::string Hex(float f) {
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(f));
    return text;
}

// A screenshot tag becomes part of a file name: letters, digits, '-' and '_' only.
bool IsTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 64) return false;
    for (char c : tag)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// A text in memory, line by line.
class TextSource : public Recording::Source {
public:
    // Only a view is kept, so the text must outlive the source and the lines taken from it.
    explicit TextSource(std::string_view text) : text_(text) {}

    bool AtEnd() override { return at_ >= text_.size(); }
    bool NextLine(std::string_view& line) override {
        const size_t end = text_.find('\n', at_);
        if (AtEnd() || end == std::string_view::npos) {  // a last line cut short
            line = text_.substr(std::min(at_, text_.size()));
            return false;
        }
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    bool Bytes(size_t n, std::string& out) override {
        if (text_.size() - at_ < n + 1 || text_[at_ + n] != '\n') return false;
        out.assign(text_.substr(at_, n));
        at_ += n + 1;
        return true;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Cuts the first word off `line` and leaves what follows the space: "12 34" gives "12" and leaves
// "34". Without a space the whole line is the word and `line` becomes empty. Two spaces in a row
// give an empty word, which Number refuses.
std::string_view Word(std::string_view& line) {
    const size_t space = line.find(' ');
    std::string_view word = line.substr(0, space);
    line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    return word;
}

template <class T>
bool Number(std::string_view word, T& out, int base = 10) {
    if (word.empty()) return false;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out, base);
    // The whole word must be used up, so "12x" fails, as does a value too large for T.
    return ec == std::errc() && end == word.data() + word.size();
}

bool Float(std::string_view word, float& out) {
    uint32_t bits = 0;
    if (word.size() != 8 || !Number(word, bits, 16)) return false;
    out = std::bit_cast<float>(bits);
    // A NaN differs from itself, and an infinity minus itself is a NaN, so neither passes.
    return out == out && out - out == 0;  // neither NaN nor infinite
}

// "<key> <value>" with the key expected.
bool Field(Recording::Source& in, std::string_view key, std::string_view& value) {
    std::string_view line;
    if (!in.NextLine(line)) return false;
    if (Word(line) != key) return false;
    value = line;
    return true;
}

// Reads a "<key> <size>" line and then that many raw bytes. The size, not a line end, marks where
// the value stops, so a blob may itself contain newlines.
bool Blob(Recording::Source& in, std::string_view key, std::string& out) {
    std::string_view value;
    size_t size = 0;
    return Field(in, key, value) && Number(value, size) && in.Bytes(size, out);
}

bool ParseEvent(std::string_view line, InputEvent& e) {
    int type = 0;
    // The range is checked before the cast, so a damaged number never becomes an event type beyond
    // Resize.
    if (!Number(Word(line), type) || type < 0 || type > static_cast<int>(InputEventType::Resize)) return false;
    e.type = static_cast<InputEventType>(type);
    if (!Float(Word(line), e.position.x) || !Float(Word(line), e.position.y)) return false;
    if (!Number(Word(line), e.pointerId) || e.pointerId < 0 || e.pointerId > 9) return false;
    if (!Number(Word(line), e.width) || !Number(Word(line), e.height)) return false;
    // Anything still in `line` here is a further word, and the event is refused.
    return line.empty() && e.width >= 0 && e.height >= 0 && e.width <= kLargestScreen && e.height <= kLargestScreen;
}

}  // namespace

// The order of the lines is the order in which ParseHeader asks for them. The build and the scene
// run to the end of their line, so they may hold spaces but no newline. The sizes count the blob's
// bytes without the newline added after it.
std::string Recording::HeaderText() const {
    std::string text = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    text += "build " + build + "\n";
    text += "seed " + std::to_string(seed) + "\n";
    text += "scene " + scene + "\n";
    text += "screen " + std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
    text += "app " + std::to_string(appState.size()) + "\n" + appState + "\n";
    text += "store " + std::to_string(store.size()) + "\n" + store + "\n";
    text += "wal " + std::to_string(storeWal.size()) + "\n" + storeWal + "\n";
    return text;
}

std::string Recording::FrameText(const Frame& frame) {
    std::string text = "f " + Hex(frame.dt) + "\n";
    for (const InputEvent& e : frame.events)
        text += "e " + std::to_string(static_cast<int>(e.type)) + " " + Hex(e.position.x) + " " + Hex(e.position.y) +
                " " + std::to_string(e.pointerId) + " " + std::to_string(e.width) + " " + std::to_string(e.height) +
                "\n";
    for (const std::string& tag : frame.shots) text += "s " + tag + "\n";
    return text;
}

std::string Recording::EndText(size_t frames) { return "end " + std::to_string(frames) + "\n"; }

// Reads a whole text into memory, frames included. On failure `out` keeps what was read before the
// damage, so it is of use only when the result is true.
bool Recording::Parse(std::string_view text, Recording& out, std::string& error) {
    out = Recording{};
    TextSource in(text);
    if (!ParseHeader(in, out, error)) return false;
    FrameReader frames(in);
    Frame frame;
    for (;;) {
        switch (frames.Read(frame, error)) {
            case FrameReader::Next::Frame:
                out.frames.push_back(frame);
                break;
            case FrameReader::Next::End:
                return true;
            case FrameReader::Next::Damaged:
                return false;
        }
    }
}

bool Recording::ParseHeader(Source& in, Recording& out, std::string& error) {
    auto header = [&](const std::string& what) {
        error = "header: " + what;
        return false;
    };
    std::string_view value;
    int format = 0;
    if (!Field(in, kMagic, value)) return header("not a replay file");
    // The format is checked before the other fields, so a file of another format is reported as
    // such and not as damaged. Whether the build matches is left to the caller.
    if (!Number(value, format) || format != kFormat)
        return header("format " + std::string(value.substr(0, 16)) + ", this build reads format " +
                      std::to_string(kFormat));
    if (!Field(in, "build", value) || value.empty()) return header("no build version");
    out.build = value;
    if (!Field(in, "seed", value) || !Number(value, out.seed)) return header("no seed");
    if (!Field(in, "scene", value) || value.empty()) return header("no first scene");
    out.scene = value;
    if (!Field(in, "screen", value) || !Number(Word(value), out.screenWidth) || !Number(value, out.screenHeight) ||
        out.screenWidth < 16 || out.screenHeight < 16 || out.screenWidth > kLargestScreen ||
        out.screenHeight > kLargestScreen)
        return header("no screen size");
    if (!Blob(in, "app", out.appState)) return header("the app's start state is damaged");
    if (!Blob(in, "store", out.store) || !Blob(in, "wal", out.storeWal))
        return header("the settings store is damaged");
    return true;
}

// Frames count from 0; a line after a frame's "f" belongs to that frame. A frame ends
// where the next one's "f" line is, which is kept for the next call.
Recording::FrameReader::Next Recording::FrameReader::Read(Frame& frame, std::string& error) {
    if (bEnded_) return Next::End;
    frame.events.clear();
    frame.shots.clear();
    // A pending "f" line means that this call's frame has already been opened by the previous one.
    // For "f A", "e", "f B", "end 2" the first call returns A with its event on meeting "f B", the
    // second starts with B's time and returns it at "end 2", and the third gives End.
    bool bStarted = bPending_;
    if (bPending_) frame.dt = pendingDt_;
    bPending_ = false;
    auto damaged = [&](const std::string& what, bool bNewFrame = false) {
        // started_ counts the "f" lines accepted, so the open frame is started_ - 1. A bad "f"
        // line is not counted yet and belongs to the frame after it: with three frames started, a
        // bad event is reported in frame 2 and a bad "f" line in frame 3.
        const size_t index = bNewFrame || started_ == 0 ? started_ : started_ - 1;
        error = "frame " + std::to_string(index) + ": " + what;
        bEnded_ = true;
        return Next::Damaged;
    };
    std::string_view line;
    while (!in_.AtEnd()) {
        if (!in_.NextLine(line)) return damaged("the file ends in the middle of a line", line.starts_with("f"));
        const std::string_view kind = Word(line);
        if (kind == "f") {
            float dt = 0;
            if (!Float(line, dt) || dt < 0 || dt > 1) return damaged("bad frame time", true);
            ++started_;
            // With a frame already open, this line closes it, and its time waits in pendingDt_ for
            // the next call.
            if (bStarted) {
                bPending_ = true;
                pendingDt_ = dt;
                return Next::Frame;
            }
            frame.dt = dt;
            bStarted = true;
        } else if (kind == "e" || kind == "s") {
            if (!bStarted) return damaged("input before the first frame");
            if (kind == "s") {
                if (!IsTag(line)) return damaged("bad screenshot tag");
                frame.shots.emplace_back(line);
                continue;
            }
            InputEvent e;
            if (!ParseEvent(line, e)) return damaged("bad input event");
            if (frame.events.size() >= kMostEventsPerFrame) return damaged("too many input events");
            frame.events.push_back(e);
        } else if (kind == "end") {
            size_t count = 0;
            if (!Number(line, count) || count != started_) return damaged("the frame count does not match");
            if (!in_.AtEnd()) return damaged("data after the end");
            bEnded_ = true;
            // The last frame has no "f" line after it to close it, so it is handed out here.
            // bEnded_ makes the next call answer End.
            return bStarted ? Next::Frame : Next::End;
        } else {
            return damaged("unknown line");
        }
    }
    // No end line: a run that was cut off, played as far as it went.
    bEnded_ = true;
    return bStarted ? Next::Frame : Next::End;
}

}  // namespace engine
