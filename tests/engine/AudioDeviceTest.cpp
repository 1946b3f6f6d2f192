#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backend/sdl/SdlAudio.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Sets SDL_AUDIODRIVER for the test's lifetime.
class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() {
        if (previous_)
            setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> previous_;
};

// Counts the warnings and errors logged while it lives.
class LogCount {
public:
    LogCount() {
        Log::SetEchoToStderr(false);
        sink_ = Log::AddSink([this](LogLevel level, std::string_view) {
            warnings += level == LogLevel::Warning;
            errors += level == LogLevel::Error;
        });
    }
    ~LogCount() {
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
    }
    int warnings = 0;
    int errors = 0;

private:
    int sink_ = 0;
};

std::shared_ptr<const AudioClip> Tone(int channels, int frequency, float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * frequency) * channels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 100) * 300 - 15000);
    return std::make_shared<AudioClip>("Tone", std::move(samples), channels, frequency);
}

TEST(SdlAudio, VoicesStartStopAndAreNotConfusedWithLaterOnes) {
    AudioDriver dummy("dummy");  // SDL's silent device that still consumes samples
    auto audio = SdlAudio::Open();
    ASSERT_TRUE(audio);
    EXPECT_TRUE(audio->isOpen());

    auto mono = Tone(1, 44100, 5);
    auto stereo = Tone(2, 22050, 5);  // converted to the device's rate and layout
    const AudioVoice a = audio->StartVoice(mono, 0.5f, false);
    const AudioVoice b = audio->StartVoice(stereo, 1, true);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio->IsVoiceSounding(a));
    EXPECT_TRUE(audio->IsVoiceSounding(b));

    audio->SetVoiceVolume(a, 0);
    audio->PauseVoice(a);
    EXPECT_TRUE(audio->IsVoiceSounding(a));  // paused is still sounding
    audio->ResumeVoice(a);
    audio->StopVoice(a);
    EXPECT_FALSE(audio->IsVoiceSounding(a));
    EXPECT_TRUE(audio->IsVoiceSounding(b));

    // The freed channel plays a new voice; the old id must not reach it.
    const AudioVoice c = audio->StartVoice(mono, 1, false);
    ASSERT_NE(c, 0u);
    EXPECT_NE(c, a);
    audio->StopVoice(a);
    EXPECT_TRUE(audio->IsVoiceSounding(c));

    // Every channel busy: no voice, no harm.
    std::vector<AudioVoice> voices;
    for (int i = 0; i < SdlAudio::kChannels; ++i) voices.push_back(audio->StartVoice(mono, 1, false));
    EXPECT_EQ(voices.back(), 0u);

    audio->Close();
    EXPECT_FALSE(audio->isOpen());
    EXPECT_FALSE(audio->IsVoiceSounding(b));
    EXPECT_EQ(audio->StartVoice(mono, 1, false), 0u);
}

TEST(SdlAudio, MachineWithoutASoundDeviceRunsSilentAfterOneWarning) {
    AudioDriver missing("no-such-sound-driver");
    LogCount log;
    EXPECT_EQ(SdlAudio::Open(), nullptr);
    EXPECT_EQ(log.warnings, 1);
}

// A clip made in code skips the file reader's checks; the device must still not size a
// conversion from an absurd rate or channel count (1 Hz once asked for hundreds of GB).
TEST(SdlAudio, AClipInAFormatNoDeviceCanPlayIsSilentWithOneError) {
    AudioDriver dummy("dummy");
    auto audio = SdlAudio::Open();
    ASSERT_TRUE(audio);
    struct Case {
        const char* what;
        int channels, frequency;
    };
    for (const Case& c : {Case{"1 Hz", 1, 1}, Case{"zero channels", 0, 44100}, Case{"nine channels", 9, 44100},
                          Case{"negative rate", 2, -44100}, Case{"ten MHz", 1, 10'000'000}}) {
        std::vector<int16_t> samples(64, 1000);
        auto clip = std::make_shared<const AudioClip>(c.what, std::move(samples), c.channels, c.frequency);
        LogCount log;
        EXPECT_EQ(audio->StartVoice(clip, 1, false), 0u) << c.what;
        EXPECT_EQ(log.errors, 1) << c.what;
    }
    EXPECT_NE(audio->StartVoice(Tone(1, 8000, 0.1f), 1, false), 0u) << "the slowest rate a file may have plays";
}

}  // namespace
