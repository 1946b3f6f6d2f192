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

// Counts the warnings logged while it lives.
class WarningCount {
public:
    WarningCount() {
        Log::SetEchoToStderr(false);
        sink_ = Log::AddSink([this](LogLevel level, std::string_view) { count += level == LogLevel::Warning; });
    }
    ~WarningCount() {
        Log::RemoveSink(sink_);
        Log::SetEchoToStderr(true);
    }
    int count = 0;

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
    WarningCount warnings;
    EXPECT_EQ(SdlAudio::Open(), nullptr);
    EXPECT_EQ(warnings.count, 1);
}

}  // namespace
