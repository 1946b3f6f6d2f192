/*
 * Steps an engine forward in frames of a sixtieth of a second and checks what an audio source
 * reports and what it tells the sound device. The base fixture gives the audio system no device
 * unless handed one, so there play time has to come from the engine's own frames. The derived
 * fixture hands in a recording device, whose map of voices shows the volume, loop, pause and stop
 * state each one was last given. Tests set fields on the source, call its methods, advance with
 * Frames and then compare.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;

// A sound device that only remembers what it was told.
class FakeDevice : public AudioDevice {
public:
    struct Voice {
        float volume = 0;
        bool loop = false;
        bool bPaused = false;
        bool bStopped = false;
    };

    bool isOpen() const override { return true; }
    void Close() override {}
    AudioVoice StartVoice(const std::shared_ptr<const AudioClip>&, float volume, bool loop) override {
        // The id is raised before use, so the first voice is 1 and a last of 0 means that nothing
        // was started.
        voices[++last] = {volume, loop, false, false};
        return last;
    }
    void StopVoice(AudioVoice v) override { voices[v].bStopped = true; }
    void SetVoiceVolume(AudioVoice v, float volume) override { voices[v].volume = volume; }
    void PauseVoice(AudioVoice v) override { voices[v].bPaused = true; }
    void ResumeVoice(AudioVoice v) override { voices[v].bPaused = false; }
    // Uses at() behind a count() check because operator[] cannot be called on a const map. A
    // paused voice still counts as sounding, and no voice here ends by itself: only StopVoice sets
    // the flag.
    bool IsVoiceSounding(AudioVoice v) const override { return voices.count(v) && !voices.at(v).bStopped; }

    std::map<AudioVoice, Voice> voices;
    AudioVoice last = 0;
};

// Half a second of silence, mono at 44.1 kHz.
std::shared_ptr<AudioClip> HalfSecond() {
    // 22050 samples at 44100 a second on one channel give 0.5 s, which is 30 frames of kFrame.
    return std::make_shared<AudioClip>("Click", std::vector<int16_t>(22050), 1, 44100);
}

// An engine with the audio system, headless unless a device is given.
class AudioSourceTest : public ::testing::Test {
protected:
    explicit AudioSourceTest(std::unique_ptr<AudioDevice> device = nullptr) {
        system = &engine.AddSystem<AudioSystem>(std::move(device));
        Log::SetEchoToStderr(false);
        // Adds 1 for a warning and 0 for other levels. The sink captures this, so the destructor
        // has to remove it before the members go.
        sink = Log::AddSink([this](LogLevel level, std::string_view) { warnings += level == LogLevel::Warning; });
        source = &SceneObject::Create("Sound").AddComponent<AudioSource>();
        source->clip = HalfSecond();
    }
    ~AudioSourceTest() override {
        Log::RemoveSink(sink);
        Log::SetEchoToStderr(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }

    // Declared first, so it exists before the constructor body adds the system and creates the
    // source, and is destroyed after the other members.
    Engine engine;
    AudioSystem* system = nullptr;
    AudioSource* source = nullptr;
    int warnings = 0;
    int sink = 0;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheUnscaledClock) {
    EXPECT_EQ(system->device(), nullptr);
    EXPECT_FLOAT_EQ(source->clip->length(), 0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    Time::timeScale = 0;  // a frozen game still hears its sounds end
    // 29 frames are 0.483 s, just short of the clip's 0.5 s; the one frame that follows reaches
    // the end and puts the time back to 0.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29 * kFrame, 1e-5);
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0);
    // timeScale is static, so it is put back by hand and not left at 0 for whatever runs next.
    Time::timeScale = 1;
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStartAndStopEndsAtOnce) {
    source->Play();
    Frames(20);
    source->Play();
    EXPECT_FLOAT_EQ(source->time(), 0);
    // Without the restart this would be frame 49, well past the 30 that the clip lasts.
    Frames(29);
    EXPECT_TRUE(source->isPlaying());  // a whole length again from the restart
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    Frames(5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourcePlaysUntilStopped) {
    source->loop = true;
    source->Play();
    // 180 frames are 3 s, or six passes of 0.5 s, so the time has to wrap at the clip's length.
    // The tolerance is wider than in the other tests because more steps add up their rounding.
    Frames(180);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.5f);
    EXPECT_NEAR(source->time(), 0, 1e-4);  // three seconds is six whole passes
    source->Stop();
    Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheTime) {
    source->Play();
    Frames(10);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // One second, twice the clip's length: a clock that ran on while paused would have ended the
    // sound.
    Frames(60);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-5);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
    source->Play();
    source->gameObject().SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // One warning covers both the deactivation and the refused Play.
    EXPECT_EQ(warnings, 1);

    // Without a clip there is nothing to play, and nothing to warn about.
    source->gameObject().SetActive(true);
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWheneverTheSourceIsEnabled) {
    auto& other = SceneObject::Create("Music");
    // Switched off before the component is added, so clip and playOnAwake are set by the time the
    // source is first enabled.
    other.SetActive(false);
    auto& music = other.AddComponent<AudioSource>();
    music.clip = HalfSecond();
    music.playOnAwake = true;
    EXPECT_FALSE(music.isPlaying());
    other.SetActive(true);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_FALSE(source->isPlaying());  // off by default
}

class AudioSourceOnDeviceTest : public AudioSourceTest {
protected:
    AudioSourceOnDeviceTest() : AudioSourceTest(std::make_unique<FakeDevice>()) {
        // The cast holds because this constructor passed in a FakeDevice itself. Ownership moved
        // to the audio system, so this pointer is only borrowed.
        device = static_cast<FakeDevice*>(system->device());
    }
    FakeDevice* device = nullptr;
};

TEST_F(AudioSourceOnDeviceTest, VoicesFollowPlayStopVolumeAndMute) {
    source->volume = 0.3f;
    source->loop = true;
    source->Play();
    ASSERT_EQ(device->voices.size(), 1u);
    const AudioVoice first = device->last;
    EXPECT_FLOAT_EQ(device->voices[first].volume, 0.3f);
    EXPECT_TRUE(device->voices[first].loop);

    // Volume and mute are fields; the device hears of them by the end of the frame.
    source->mute = true;
    EXPECT_TRUE(source->mute);
    Frames(1);
    EXPECT_FLOAT_EQ(device->voices[first].volume, 0);
    EXPECT_TRUE(source->isPlaying());  // muted, still playing
    source->mute = false;
    source->volume = 0.8f;
    Frames(1);
    EXPECT_FLOAT_EQ(device->voices[first].volume, 0.8f);

    source->Pause();
    EXPECT_TRUE(device->voices[first].bPaused);
    source->UnPause();
    EXPECT_FALSE(device->voices[first].bPaused);

    source->Play();  // a restart is a new voice
    EXPECT_TRUE(device->voices[first].bStopped);
    const AudioVoice second = device->last;
    EXPECT_NE(second, first);
    source->Stop();
    EXPECT_TRUE(device->voices[second].bStopped);
}

TEST_F(AudioSourceOnDeviceTest, VoiceEndsWithTheClipOrTheSource) {
    source->Play();
    const AudioVoice played = device->last;
    // The recording device never finishes a voice, so the stop flag shows that the engine ended it
    // at the clip's length.
    Frames(30);
    EXPECT_TRUE(device->voices[played].bStopped);

    source->loop = true;
    source->Play();
    const AudioVoice looping = device->last;
    engine.Destroy(source->gameObject());
    // The stop is looked for only after a further frame, and source is not touched again once
    // destroyed.
    Frames(1);
    EXPECT_TRUE(device->voices[looping].bStopped);
}

}  // namespace
