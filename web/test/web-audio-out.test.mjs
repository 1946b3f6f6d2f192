// The page's sound: a clip is read once the frame is over (the module keeps its samples
// until then); a short one is ready then, a long one is made by the browser's decoder and
// comes later, in any order; a voice started before its clip is there sounds when it
// comes unless it was stopped or paused meanwhile. Run with node --test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { WebAudioOut, kSamplesConvertedHere } from '../page/host/WebAudioOut.js';

// A WebAudio context that records what is asked of it; decodes finish when the test says.
function fakeContext() {
  const context = {
    state: 'suspended', currentTime: 0, destination: {}, sources: [], decoding: [],
    createBuffer(channels, frames, rate) {
      const data = Array.from({ length: channels }, () => new Float32Array(frames));
      return { channels, rate, duration: frames / rate, getChannelData: (c) => data[c] };
    },
    createGain: () => ({ gain: { value: 1 }, connect() {}, disconnect() { this.bDisconnected = true; } }),
    createBufferSource() {
      const source = { offset: null, connect() {}, start(when, offset) { this.offset = offset; }, stop() { this.bStopped = true; } };
      context.sources.push(source);
      return source;
    },
    decodeAudioData(file, made, failed) {
      context.decoding.push({ file: new Uint8Array(file), made, failed });
      return new Promise(() => {});
    },
  };
  return context;
}

function audioOut() {
  const context = fakeContext();
  const tasks = [];
  const audio = new WebAudioOut({ context, later: (task) => tasks.push(task) });
  audio.memory = new WebAssembly.Memory({ initial: 16 });
  const frameOver = () => tasks.splice(0).forEach((task) => task());
  return { audio, context, calls: audio.imports(), heap: new Int16Array(audio.memory.buffer), frameOver };
}

const kLong = kSamplesConvertedHere + 2;  // samples of a stereo clip too long to convert in the frame

test('a short clip is converted once the frame is over, and its voice starts then', () => {
  const { context, calls, heap, frameOver } = audioOut();
  heap.set([16384, -32768, -16384, 8192], 0);
  const clip = calls.audio_clip(0, 2, 2, 22050);
  const voice = calls.audio_start(clip, 0.5, 0);
  assert.equal(calls.audio_clip_read(clip), 0, 'the module keeps the samples');
  assert.equal(context.sources.length, 0);
  frameOver();
  assert.equal(calls.audio_clip_read(clip), 1);
  assert.equal(context.decoding.length, 0, 'not the decoder\'s');
  const buffer = context.sources[0].buffer;
  assert.deepEqual([...buffer.getChannelData(0)], [0.5, -0.5]);
  assert.deepEqual([...buffer.getChannelData(1)], [-1, 0.25]);
  assert.equal(context.sources[0].offset, 0);
  assert.equal(calls.audio_sounding(voice), 1);
});

test('a long clip goes to the decoder as a WAV copy; voices waiting for it start when it comes, in any order', () => {
  const { audio, context, calls, heap, frameOver } = audioOut();
  heap[0] = 1234;
  heap[kLong - 1] = -7;
  const music = calls.audio_clip(0, kLong / 2, 2, 44100);
  const other = calls.audio_clip(0, kLong / 2, 2, 44100);
  assert.equal(context.decoding.length, 0, 'nothing read in the frame');
  assert.equal(calls.audio_clip_read(music), 0, 'the module keeps the samples');
  frameOver();
  assert.equal(calls.audio_clip_read(music), 1);
  heap[0] = 0;
  const { file } = context.decoding[0];
  const fields = new DataView(file.buffer);
  assert.equal(String.fromCharCode(...file.subarray(0, 4)), 'RIFF');
  assert.equal(String.fromCharCode(...file.subarray(8, 16)), 'WAVEfmt ');
  assert.deepEqual([fields.getUint16(20, true), fields.getUint16(22, true), fields.getUint32(24, true), fields.getUint16(34, true)],
    [1, 2, 44100, 16], 'PCM, stereo, the rate, 16 bits');
  assert.equal(fields.getUint32(40, true), kLong * 2);
  assert.equal(fields.getInt16(44, true), 1234, 'a copy of the samples, not a view of the module');
  assert.equal(fields.getInt16(44 + 2 * (kLong - 1), true), -7);

  const first = calls.audio_start(music, 0.5, 1);
  const second = calls.audio_start(other, 0.5, 0);
  calls.audio_volume(first, 0.25);
  assert.equal(context.sources.length, 0, 'nothing plays before its clip is made');
  assert.equal(calls.audio_sounding(first), 1, 'a waiting voice counts as sounding');
  assert.equal(audio.sounding, 0);

  const otherBuffer = { duration: 3 }, musicBuffer = { duration: 20 };
  context.decoding[1].made(otherBuffer);
  assert.equal(context.sources.length, 1);
  assert.equal(context.sources[0].buffer, otherBuffer);
  context.decoding[0].made(musicBuffer);
  assert.equal(context.sources[1].buffer, musicBuffer);
  assert.equal(context.sources[1].loop, true);
  assert.equal(audio.voices.get(first).gain.gain.value, 0.25, 'the volume set while it waited');
  assert.equal(audio.sounding, 2);
  calls.audio_stop(second);
  assert.equal(audio.sounding, 1);
});

test('stopped, paused, resumed or freed before the clip is made: as once it plays', () => {
  const { context, calls, frameOver } = audioOut();
  const clip = calls.audio_clip(0, kLong / 2, 2, 44100);
  frameOver();
  const stopped = calls.audio_start(clip, 1, 0);
  const paused = calls.audio_start(clip, 1, 0);
  const resumedEarly = calls.audio_start(clip, 1, 0);
  calls.audio_stop(stopped);
  calls.audio_pause(paused);
  calls.audio_pause(resumedEarly);
  calls.audio_resume(resumedEarly);
  calls.audio_clip_free(clip);
  assert.equal(calls.audio_start(clip, 1, 0), 0, 'a freed clip starts no new voice');
  assert.equal(calls.audio_sounding(stopped), 0);

  const buffer = { duration: 5 };
  context.decoding[0].made(buffer);
  assert.equal(context.sources.length, 1, 'only the voice resumed while it waited starts');
  assert.equal(context.sources[0].offset, 0);
  calls.audio_resume(paused);
  assert.equal(context.sources.length, 2);
  assert.equal(context.sources[1].offset, 0, 'a voice paused before it sounded starts from the beginning');
  assert.equal(context.sources[1].buffer, buffer);
});

test('a clip the decoder can not make stays silent and its waiting voices end', () => {
  const { context, calls, frameOver } = audioOut();
  const voice = calls.audio_start(calls.audio_clip(0, kLong / 2, 2, 44100), 1, 0);
  frameOver();
  const warned = [];
  const warn = console.warn;
  console.warn = (line) => warned.push(line);
  try {
    context.decoding[0].failed(new Error('unsupported'));
  } finally {
    console.warn = warn;
  }
  assert.equal(warned.length, 1);
  assert.equal(calls.audio_sounding(voice), 0);
  calls.audio_pause(voice);
  calls.audio_stop(voice);
  assert.equal(context.sources.length, 0);
});

test('a long clip freed before it was read (the device closed) is never read', () => {
  const { context, calls, frameOver } = audioOut();
  const clip = calls.audio_clip(0, kLong / 2, 2, 44100);
  calls.audio_start(clip, 1, 1);
  calls.audio_clip_free(clip);
  frameOver();
  assert.equal(context.decoding.length, 0);
  assert.equal(calls.audio_clip_read(clip), 1, 'nothing of it is kept');
});
