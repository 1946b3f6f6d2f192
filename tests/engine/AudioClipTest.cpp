/*
 * Checks the WAV reader against files built in memory, so that each header field can be made wrong
 * on its own. WavBytes chains chunks together and puts the RIFF header in front at the end; the
 * fixture writes the result to a temporary folder, and AudioClip::LoadWav reads it back by path.
 * Good files must give the same samples, layout and length, and bad ones a null clip with exactly
 * one error. The fixture's log sink counts errors and keeps the last line for comparing the
 * reason.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// A WAV file's bytes, written field by field as the format lays them out.
class WavBytes {
public:
    // Copies exactly four characters without the terminator, so the tag must have at least four;
    // the format tag is "fmt " with its trailing space.
    WavBytes& Tag(const char* t) {
        bytes.insert(bytes.end(), t, t + 4);
        return *this;
    }
    // WAV numbers are little-endian: 0x1234 is written as 34 12. U32 builds on this by writing its
    // low half first.
    WavBytes& U16(uint16_t v) {
        bytes.push_back(static_cast<char>(v & 0xFF));
        bytes.push_back(static_cast<char>(v >> 8));
        return *this;
    }
    WavBytes& U32(uint32_t v) { return U16(static_cast<uint16_t>(v & 0xFFFF)).U16(static_cast<uint16_t>(v >> 16)); }
    WavBytes& Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
        // The bytes of one frame across its channels: 2 channels of 16 bits make 4. The byte rate
        // written below is the sample rate times this, in unsigned 32-bit arithmetic that wraps
        // for the absurd rates in the damaged cases.
        const uint16_t block = static_cast<uint16_t>(channels * bits / 8);
        return Tag("fmt ").U32(16).U16(format).U16(channels).U32(rate).U32(rate * block).U16(block).U16(bits);
    }
    // Writes 16-bit samples whatever Format announced. The size is in bytes and always even, so no
    // padding is needed.
    WavBytes& Data(const std::vector<int16_t>& samples) {
        Tag("data").U32(static_cast<uint32_t>(samples.size() * 2));
        for (int16_t s : samples) U16(static_cast<uint16_t>(s));
        return *this;
    }
    // The RIFF header in front of everything written so far.
    std::string File() const {
        WavBytes head;
        // The RIFF size leaves out its own first 8 bytes but includes the WAVE tag, hence the 4.
        // Eight mono samples give 24 + 24 = 48 bytes of chunks, a size field of 52 and a file of
        // 60.
        head.Tag("RIFF").U32(static_cast<uint32_t>(bytes.size() + 4)).Tag("WAVE");
        return std::string(head.bytes.begin(), head.bytes.end()) + std::string(bytes.begin(), bytes.end());
    }
    std::vector<char> bytes;
};

class AudioClipTest : public ::testing::Test {
protected:
    AudioClipTest() {
        Log::SetEchoToStderr(false);
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            errors += level == LogLevel::Error;
            lastLine = std::string(text);
        });
        dir = std::filesystem::temp_directory_path() / ("inkparlour-wav-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    // The sink captures this fixture, so it is removed before the members it writes to are gone.
    ~AudioClipTest() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& contents) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }

    std::filesystem::path dir;
    int errors = 0;
    std::string lastLine;
    int sink = 0;
};

TEST_F(AudioClipTest, ReadsSixteenBitPcmMonoAndStereo) {
    // The samples include both ends of the 16-bit range and negative values, so a mistake in sign
    // or byte order would show.
    const std::vector<int16_t> mono = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    auto clip = AudioClip::LoadWav(Write("Click.wav", WavBytes().Format(1, 1, 44100, 16).Data(mono).File()));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Click");
    EXPECT_EQ(clip->samples(), mono);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->frames(), 8);
    EXPECT_FLOAT_EQ(clip->length(), 8.f / 44100.f);

    // Stereo, with an odd-sized chunk the reader must step over (padded to even).
    WavBytes stereo;
    stereo.Format(1, 2, 22050, 16).Tag("LIST").U32(3);
    // The chunk claims 3 bytes and the fourth is padding. A reader that moved on by 3 would take
    // that zero as the start of the next tag and never recognise the data chunk.
    stereo.bytes.insert(stereo.bytes.end(), {'a', 'b', 'c', 0});
    stereo.Data({100, -100, 200, -200});
    auto two = AudioClip::LoadWav(Write("Stereo.wav", stereo.File()));
    ASSERT_TRUE(two);
    EXPECT_EQ(two->samples(), (std::vector<int16_t>{100, -100, 200, -200}));
    // Four samples over two channels are two frames, and the length counts frames, not samples.
    EXPECT_EQ(two->frames(), 2);
    EXPECT_FLOAT_EQ(two->length(), 2.f / 22050.f);
    EXPECT_EQ(errors, 0);
}

// A file that is there but can't be played is damaged, named with what is wrong with it;
// nothing is sized from a header field before the field has been checked.
TEST_F(AudioClipTest, RefusesADamagedFileWithOneErrorSayingWhy) {
    const std::vector<int16_t> some = {1, 2, 3, 4};
    const std::string good = WavBytes().Format(1, 1, 44100, 16).Data(some).File();
    WavBytes hugeData;
    // The claimed size is close to the 32-bit limit. The chunk's contents start at byte 44, and 44
    // + 0xFFFFFFF0 wraps to 28 in 32 bits, so an end worked out that way would seem to lie inside
    // the file.
    hugeData.Format(1, 2, 44100, 16).Tag("data").U32(0xFFFFFFF0u).U32(0);
    WavBytes longFormat;
    longFormat.Tag("fmt ").U32(4000).U16(1).U16(1);
    struct Case {
        const char* what;
        std::string contents;
        const char* reason;
    };
    // Each row breaks one thing and expects its own reason. In the last one, four samples take 8
    // bytes and cutting 3 from the end leaves the 5 in the message.
    const Case cases[] = {
        {"not a wav", "hello, this is not RIFF", "not a RIFF/WAVE file"},
        {"empty", "", "not a RIFF/WAVE file"},
        {"8-bit", WavBytes().Format(1, 1, 8000, 8).Data(some).File(), "not 16-bit PCM"},
        {"float", WavBytes().Format(3, 1, 44100, 16).Data(some).File(), "not 16-bit PCM"},
        {"no data", WavBytes().Format(1, 1, 44100, 16).File(), "no data chunk"},
        {"data first", WavBytes().Data(some).Format(1, 1, 44100, 16).File(), "data before format"},
        {"zero channels", WavBytes().Format(1, 0, 44100, 16).Data(some).File(), "0 channels"},
        {"six channels", WavBytes().Format(1, 6, 44100, 16).Data(some).File(), "6 channels"},
        {"1 Hz", WavBytes().Format(1, 1, 1, 16).Data(some).File(), "sample rate 1 Hz"},
        {"zero rate", WavBytes().Format(1, 2, 0, 16).Data(some).File(), "sample rate 0 Hz"},
        {"4 GHz", WavBytes().Format(1, 1, 0xFFFFFFFFu, 16).Data(some).File(), "sample rate 4294967295 Hz"},
        {"huge data chunk", hugeData.File(), "chunk 'data' claims 4294967280 bytes"},
        {"format chunk past the end", longFormat.File(), "chunk 'fmt ' claims 4000 bytes"},
        {"truncated", good.substr(0, good.size() - 3), "chunk 'data' claims 8 bytes, the file has 5 left"},
    };
    for (const Case& c : cases) {
        // The counter belongs to the fixture and adds up across cases, so it is reset before each
        // load.
        errors = 0;
        const std::string path = Write("bad.wav", c.contents);
        EXPECT_EQ(AudioClip::LoadWav(path), nullptr) << c.what;
        EXPECT_EQ(errors, 1) << c.what;
        EXPECT_EQ(lastLine.rfind("Asset damaged: " + path + ": ", 0), 0u) << c.what << ": " << lastLine;
        EXPECT_NE(lastLine.find(c.reason), std::string::npos) << c.what << ": " << lastLine;
    }
    errors = 0;
    // A file that isn't there gets a different prefix from a damaged one, and the whole line is
    // compared because there is no further reason to give.
    const std::string missing = (dir / "missing.wav").string();
    EXPECT_EQ(AudioClip::LoadWav(missing), nullptr);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(lastLine, "Asset missing: " + missing);
}

TEST_F(AudioClipTest, ReadsTheBuildsGeneratedSounds) {
    // Nothing in this fixture sets an asset root, so the sound is looked up under the one already
    // in force. The bounds on its length are loose, leaving room for the sound to change.
    auto clip = AudioClip::LoadWav(AssetDatabase::SoundPath("ButtonClick"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_GT(clip->length(), 0.01f);
    EXPECT_LT(clip->length(), 2.f);
}

}  // namespace
