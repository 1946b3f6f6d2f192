/*
 * Plays clips on a fixed set of mixer channels and hands callers a number for each started sound.
 * Opening the device records the output format it really has; starting a voice fetches or makes
 * the clip's converted chunk, takes a free channel and raises that channel's generation. The other
 * voice calls turn the number back into a channel, and do nothing once a newer sound has started
 * there. Closing makes later calls harmless.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/assets/WavReader.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
// At 44100 Hz, 1024 frames are about 23 ms of sound.
constexpr int kChunkFrames = 1024;  // latency against the risk of underruns

// A voice packs the channel (low byte) with the channel's generation at its start.
AudioVoice MakeVoice(int channel, uint32_t generation) {
    // Channel 3 at generation 5 gives 5 × 256 + 3 = 1283; ChannelOf takes it apart again.
    return (generation << 8) | static_cast<uint32_t>(channel);
}

// Maps 0 to 1 onto the mixer's 0 to 128, clamping first: 0.5 gives 64, and 1.7 gives 128.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::Warning(std::string("No sound device (") + Mix_GetError() + "); the game runs silent");
        // Undoes the successful SDL_InitSubSystem, since no object exists yet whose Close would do
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    audio->bOpen_ = true;
    Mix_AllocateChannels(kChannels);
    audio->generations_.assign(kChannels, 0);
    // The device may differ from what was asked for, so clips are converted to the format reported
    // here.
    Mix_QuerySpec(&audio->frequency_, &audio->format_, &audio->outputChannels_);
    return audio;
}

SdlAudio::~SdlAudio() { Close(); }

// The first call clears bOpen_, so a second one, such as the destructor's, returns at once. Chunks
// are released while the mixer is still open.
void SdlAudio::Close() {
    if (!bOpen_) return;
    Mix_HaltChannel(-1);
    for (auto& cached : cache_) Release(cached);
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    bOpen_ = false;
}

AudioVoice SdlAudio::StartVoice(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    if (!bOpen_ || !clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // Pick the free channel ourselves, so that its volume is set before the first sample.
    int channel = -1;
    for (int c = 0; c < kChannels && channel < 0; ++c)
        if (!Mix_Playing(c)) channel = c;
    // With all 32 channels busy the new sound is dropped; no playing voice is cut off.
    if (channel < 0) return 0;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    uint32_t& generation = generations_[static_cast<size_t>(channel)];
    // Generations have 24 bits, what is left beside the channel byte. Zero is skipped on wrapping,
    // or channel 0 could yield voice 0, which means no voice.
    generation = (generation + 1) & 0xFFFFFF;
    if (generation == 0) generation = 1;
    return MakeVoice(channel, generation);
}

// A voice that has ended still maps to its channel until another sound starts there.
int SdlAudio::ChannelOf(AudioVoice voice) const {
    if (!bOpen_ || voice == 0) return -1;
    const int channel = static_cast<int>(voice & 0xFF);
    if (channel >= kChannels || generations_[static_cast<size_t>(channel)] != (voice >> 8)) return -1;
    return channel;
}

void SdlAudio::StopVoice(AudioVoice voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_HaltChannel(c);
}

void SdlAudio::SetVoiceVolume(AudioVoice voice, float volume) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, MixVolume(volume));
}

void SdlAudio::PauseVoice(AudioVoice voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Pause(c);
}

void SdlAudio::ResumeVoice(AudioVoice voice) {
    if (int c = ChannelOf(voice); c >= 0) Mix_Resume(c);
}

bool SdlAudio::IsVoiceSounding(AudioVoice voice) const {
    const int c = ChannelOf(voice);
    // The mixer also counts a paused channel as playing, so a paused voice is still sounding and
    // keeps its channel.
    return c >= 0 && Mix_Playing(c) != 0;
}

Mix_Chunk* SdlAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Drop the conversions of clips that are gone; their addresses may be reused.
    for (auto& cached : cache_)
        if (cached.clip.expired()) Release(cached);
    // Release nulled the chunks of expired clips, which marks their entries here.
    std::erase_if(cache_, [](const CachedClip& c) { return c.chunk == nullptr; });
    for (auto& cached : cache_)
        if (cached.key == clip.get()) return cached.chunk;

    if (clip->samples().empty()) return nullptr;
    // A clip made in code is not checked by the file reader: never size a buffer from an
    // unplayable format.
    if (clip->channels() < 1 || clip->channels() > 2 || clip->frequency() < WavReader::kMinFrequency ||
        clip->frequency() > WavReader::kMaxFrequency) {
        Log::Error("AudioClip '" + clip->name() + "' has " + std::to_string(clip->channels()) + " channels at " +
                   std::to_string(clip->frequency()) + " Hz, which the sound device can't play");
        return nullptr;
    }
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(),
                                         format_, static_cast<Uint8>(outputChannels_), frequency_);
    if (needed < 0) {
        Log::Error("AudioClip '" + clip->name() + "' can't be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    const size_t bytes = clip->samples().size() * sizeof(int16_t);
    const size_t growth = static_cast<size_t>(std::max(1, cvt.len_mult));
    // SDL takes lengths as int, so the grown size must fit one.
    if (bytes > static_cast<size_t>(std::numeric_limits<int>::max()) / growth) {
        Log::Error("AudioClip '" + clip->name() + "' is too long to be converted for the sound device");
        return nullptr;
    }
    CachedClip cached;
    cached.key = clip.get();
    cached.clip = clip;
    // SDL converts in place, so the buffer needs room for the largest intermediate size: with
    // len_mult 4, 1000 bytes need 4000.
    cached.pcm.resize(bytes * growth);
    std::memcpy(cached.pcm.data(), clip->samples().data(), bytes);
    size_t converted = bytes;
    if (needed == 1) {
        cvt.buf = cached.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Error("AudioClip '" + clip->name() + "' can't be converted for the sound device: " + SDL_GetError());
            return nullptr;
        }
        converted = static_cast<size_t>(cvt.len_cvt);
    }
    cached.pcm.resize(converted);
    // The chunk only points at the converted bytes, which the cache entry owns.
    cached.chunk = Mix_QuickLoad_RAW(cached.pcm.data(), static_cast<Uint32>(cached.pcm.size()));
    if (!cached.chunk) {
        Log::Error("AudioClip '" + clip->name() + "' can't be loaded into the mixer: " + Mix_GetError());
        return nullptr;
    }
    // Moving the entry keeps the pcm vector's heap block, so the chunk's pointer stays valid, also
    // when cache_ grows.
    return cache_.emplace_back(std::move(cached)).chunk;
}

void SdlAudio::Release(CachedClip& cached) {
    if (!cached.chunk) return;
    // Channels still reading these bytes must stop before the caller drops the entry that owns
    // them.
    for (int c = 0; c < kChannels; ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == cached.chunk) Mix_HaltChannel(c);
    Mix_FreeChunk(cached.chunk);
    cached.chunk = nullptr;
}

}  // namespace engine
