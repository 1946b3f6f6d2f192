// The game's sound through WebAudio. Browsers keep the context suspended until the
// player's first touch; the page resumes it then. Voices started before sound from there.
//
// A clip reaches WebAudio as floats, made from the module's samples once the frame that
// first plays it is over, so that no frame waits for them; the module keeps the samples
// until then. A short clip is converted at once; a long one (the music) would hold up the
// page for a while, so its samples are copied into a WAV file that the browser's own
// decoder makes into floats away from the page's thread. A clip's voices wait for it:
// they start when it is there.
export const kSamplesConvertedHere = 1 << 17;

// A 16-bit PCM WAV file of interleaved `samples`, as the browser's decoder reads it.
export function wavFile(samples, channels, rate) {
  const header = 44;
  const file = new Uint8Array(header + samples.byteLength);
  const fields = new DataView(file.buffer);
  const tag = (at, text) => [...text].forEach((c, i) => fields.setUint8(at + i, c.charCodeAt(0)));
  tag(0, 'RIFF');
  fields.setUint32(4, file.length - 8, true);
  tag(8, 'WAVE');
  tag(12, 'fmt ');
  fields.setUint32(16, 16, true);
  fields.setUint16(20, 1, true);  // PCM
  fields.setUint16(22, channels, true);
  fields.setUint32(24, rate, true);
  fields.setUint32(28, rate * channels * 2, true);
  fields.setUint16(32, channels * 2, true);
  fields.setUint16(34, 16, true);
  tag(36, 'data');
  fields.setUint32(40, samples.byteLength, true);
  file.set(new Uint8Array(samples.buffer, samples.byteOffset, samples.byteLength), header);
  return file;
}

export class WebAudioOut {
  // `context`: the WebAudio context; `later`: runs a function once the page's current task
  // (the frame) is over. Tests hand in their own.
  constructor({ context = WebAudioOut.openContext(), later = (task) => setTimeout(task, 0) } = {}) {
    this.context = context;
    this.later = later;
    this.memory = null;
    // id -> { buffer, waiting, bUnread }: buffer null while it is being made, bUnread while
    // the module's samples are still to be read (the module keeps them until then).
    this.clips = new Map();
    this.voices = new Map();
    this.nextId = 1;
    this.bWarned = false;
  }

  static openContext() {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    try {
      return Context ? new Context() : null;
    } catch (e) {
      console.warn(`No sound: ${e}`);
      return null;
    }
  }

  // How many voices are sounding now (not waiting for their clip, paused or ended).
  get sounding() {
    let count = 0;
    for (const voice of this.voices.values()) if (voice.source && !voice.bEnded) count += 1;
    return count;
  }

  // Called from the page's first touch (and later ones, harmlessly).
  unlock() {
    if (!this.context || this.context.state !== 'suspended') return;
    this.context.resume().catch((e) => {
      if (!this.bWarned) console.warn(`Sound could not start: ${e}`);
      this.bWarned = true;
    });
  }

  convert(samples, frames, channels, rate) {
    const buffer = this.context.createBuffer(channels, frames, rate);
    for (let c = 0; c < channels; ++c) {
      const out = buffer.getChannelData(c);
      for (let i = 0; i < frames; ++i) out[i] = samples[i * channels + c] / 32768;
    }
    return buffer;
  }

  // The clip's floats are there: its voices start.
  made(clip, buffer) {
    clip.buffer = buffer;
    for (const voice of clip.waiting) if (voice.pausedAt < 0) this.play(voice, 0);
    clip.waiting = [];
  }

  // The browser makes the clip's floats; its voices start once they are there. The old
  // callback form of decodeAudioData is the one every browser takes.
  decode(clip, samples, channels, rate) {
    const made = (buffer) => this.made(clip, buffer);
    const failed = (error) => {
      console.warn(`A sound could not be made, it stays silent: ${error?.message ?? error}`);
      for (const voice of clip.waiting) voice.bEnded = true;
      clip.waiting = [];
    };
    this.context.decodeAudioData(wavFile(samples, channels, rate).buffer, made, failed)?.catch(() => {});
  }

  play(voice, offset) {
    const source = this.context.createBufferSource();
    source.buffer = voice.clip.buffer;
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
        const clip = { buffer: null, waiting: [], bUnread: true };
        const handle = id();
        this.clips.set(handle, clip);
        this.later(() => {
          clip.bUnread = false;
          // Freed before it was read: the device has closed and the samples are gone.
          if (this.clips.get(handle) !== clip) return;
          const samples = new Int16Array(this.memory.buffer, ptr, frames * channels);
          if (samples.length <= kSamplesConvertedHere) this.made(clip, this.convert(samples, frames, channels, rate));
          else this.decode(clip, samples, channels, rate);
        });
        return handle;
      },
      audio_clip_read: (handle) => (this.clips.get(handle)?.bUnread ? 0 : 1),
      // Voices of a clip being made sound when it is made all the same.
      audio_clip_free: (clip) => this.clips.delete(clip),
      audio_start: (handle, volume, loop) => {
        const clip = this.clips.get(handle);
        if (!clip) return 0;
        const gain = this.context.createGain();
        gain.gain.value = volume;
        gain.connect(this.context.destination);
        const voice = { clip, gain, loop: loop !== 0, source: null, startedAt: 0, pausedAt: -1, bEnded: false };
        if (clip.buffer) this.play(voice, 0);
        else clip.waiting.push(voice);
        const voiceHandle = id();
        this.voices.set(voiceHandle, voice);
        return voiceHandle;
      },
      audio_stop: (handle) => {
        const voice = this.voices.get(handle);
        if (!voice) return;
        this.voices.delete(handle);
        const waiting = voice.clip.waiting.indexOf(voice);
        if (waiting >= 0) voice.clip.waiting.splice(waiting, 1);
        const source = voice.source;
        voice.source = null;
        source?.stop();
        voice.gain.disconnect();
      },
      audio_volume: (handle, volume) => {
        const voice = this.voices.get(handle);
        if (voice) voice.gain.gain.value = volume;
      },
      // A voice paused while it waits for its clip stays silent when the clip comes, and
      // starts from the beginning once resumed.
      audio_pause: (handle) => {
        const voice = this.voices.get(handle);
        if (!voice || voice.pausedAt >= 0 || voice.bEnded) return;
        const source = voice.source;
        if (!source) {
          voice.pausedAt = 0;
          return;
        }
        const played = this.context.currentTime - voice.startedAt;
        const length = voice.clip.buffer.duration;
        voice.pausedAt = voice.loop ? played % length : Math.min(played, length);
        voice.source = null;
        source.stop();
      },
      audio_resume: (handle) => {
        const voice = this.voices.get(handle);
        if (!voice || voice.pausedAt < 0) return;
        const offset = voice.pausedAt;
        voice.pausedAt = -1;
        if (voice.clip.buffer) this.play(voice, offset);
      },
      audio_sounding: (handle) => {
        const voice = this.voices.get(handle);
        if (voice && voice.bEnded) this.voices.delete(handle);
        return voice && !voice.bEnded ? 1 : 0;
      },
    };
  }
}
