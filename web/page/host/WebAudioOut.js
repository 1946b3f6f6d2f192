// The game's sound through WebAudio. Browsers keep the context suspended until the
// player's first touch; the page resumes it then. Voices started before sound from there.
export class WebAudioOut {
  constructor() {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    this.context = null;
    try {
      this.context = Context ? new Context() : null;
    } catch (e) {
      console.warn(`No sound: ${e}`);
    }
    this.memory = null;
    this.clips = new Map();
    this.voices = new Map();
    this.nextId = 1;
    this.bWarned = false;
  }

  // Called from the page's first touch (and later ones, harmlessly).
  unlock() {
    if (!this.context || this.context.state !== 'suspended') return;
    this.context.resume().catch((e) => {
      if (!this.bWarned) console.warn(`Sound could not start: ${e}`);
      this.bWarned = true;
    });
  }

  play(voice, offset) {
    const source = this.context.createBufferSource();
    source.buffer = voice.buffer;
    source.loop = voice.loop;
    source.connect(voice.gain);
    source.onended = () => {
      if (voice.source === source) voice.bEnded = true;
    };
    voice.source = source;
    voice.startedAt = this.context.currentTime - offset;
    source.start(0, offset);
  }

  imports() {
    const id = () => this.nextId++;
    return {
      audio_available: () => (this.context ? 1 : 0),
      audio_clip: (ptr, frames, channels, rate) => {
        const samples = new Int16Array(this.memory.buffer, ptr, frames * channels);
        const buffer = this.context.createBuffer(channels, frames, rate);
        for (let c = 0; c < channels; ++c) {
          const out = buffer.getChannelData(c);
          for (let i = 0; i < frames; ++i) out[i] = samples[i * channels + c] / 32768;
        }
        const clip = id();
        this.clips.set(clip, buffer);
        return clip;
      },
      audio_clip_free: (clip) => this.clips.delete(clip),
      audio_start: (clip, volume, loop) => {
        const buffer = this.clips.get(clip);
        if (!buffer) return 0;
        const gain = this.context.createGain();
        gain.gain.value = volume;
        gain.connect(this.context.destination);
        const voice = { buffer, gain, loop: loop !== 0, source: null, startedAt: 0, pausedAt: -1, bEnded: false };
        this.play(voice, 0);
        const handle = id();
        this.voices.set(handle, voice);
        return handle;
      },
      audio_stop: (handle) => {
        const voice = this.voices.get(handle);
        if (!voice) return;
        this.voices.delete(handle);
        const source = voice.source;
        voice.source = null;
        source?.stop();
        voice.gain.disconnect();
      },
      audio_volume: (handle, volume) => {
        const voice = this.voices.get(handle);
        if (voice) voice.gain.gain.value = volume;
      },
      audio_pause: (handle) => {
        const voice = this.voices.get(handle);
        if (!voice || voice.pausedAt >= 0 || voice.bEnded) return;
        const played = this.context.currentTime - voice.startedAt;
        voice.pausedAt = voice.loop ? played % voice.buffer.duration : Math.min(played, voice.buffer.duration);
        const source = voice.source;
        voice.source = null;
        source.stop();
      },
      audio_resume: (handle) => {
        const voice = this.voices.get(handle);
        if (!voice || voice.pausedAt < 0) return;
        this.play(voice, voice.pausedAt);
        voice.pausedAt = -1;
      },
      audio_sounding: (handle) => {
        const voice = this.voices.get(handle);
        if (voice && voice.bEnded) this.voices.delete(handle);
        return voice && !voice.bEnded ? 1 : 0;
      },
    };
  }
}
