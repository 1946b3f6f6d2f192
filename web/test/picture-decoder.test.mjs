// The page's side of the picture worker: tickets handed over and taken back in any order,
// pixels of a forgotten ticket dropped, and a worker that fails hands every picture back to
// the module (a fixed-step run must never wait for pixels that will not come). Run with
// node --test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PictureDecoder } from '../page/host/PictureDecoder.js';

// A worker that keeps what it is sent; the test answers for it.
function fakeWorker() {
  const worker = { sent: [], postMessage(message) { this.sent.push(message); }, terminate() { this.ended = true; } };
  worker.answer = (data) => worker.onmessage({ data });
  return worker;
}

function decoder(worker = fakeWorker()) {
  const pictures = new PictureDecoder({ startWorker: () => worker });
  pictures.memory = new WebAssembly.Memory({ initial: 1 });
  return { pictures, worker, calls: pictures.imports(), heap: new Uint8Array(pictures.memory.buffer) };
}

test('pixels come back under their ticket and are copied into the module in bands', () => {
  const { pictures, worker, calls, heap } = decoder();
  heap.set([1, 2, 3], 100);
  assert.equal(calls.pixels_request(7, 100, 3), 1);
  assert.deepEqual([...worker.sent[0].png], [1, 2, 3], 'a copy of the file, not a view of the module');
  assert.equal(calls.pixels_request(8, 100, 3), 1);
  assert.equal(pictures.busy, true);
  worker.answer({ ticket: 8, pixels: new Uint8Array([9, 9, 9, 9]) });
  assert.equal(calls.pixels_arrived(7), 0, 'still on its way');
  assert.equal(calls.pixels_arrived(8), 1);
  worker.answer({ ticket: 7, pixels: new Uint8Array([5, 6, 7, 8]) });
  assert.equal(pictures.busy, false);
  assert.equal(calls.pixels_copy(7, 200, 0, 3, 4), 1);
  assert.equal(calls.pixels_copy(7, 203, 3, 1, 4), 1);
  assert.deepEqual([...heap.subarray(200, 204)], [5, 6, 7, 8]);
  assert.equal(calls.pixels_copy(7, 300, 3, 2, 4), 0, 'past the end');
  calls.pixels_forget(7);
  assert.equal(calls.pixels_arrived(7), 0, 'forgotten: gone from the page');
  assert.equal(calls.pixels_copy(8, 300, 0, 4, 8), 0, 'not the size the module expects');
});

test('a forgotten ticket\'s pixels are dropped when they come', () => {
  const { pictures, worker, calls } = decoder();
  calls.pixels_request(1, 0, 4);
  calls.pixels_forget(1);
  worker.answer({ ticket: 1, pixels: new Uint8Array(4) });
  assert.equal(calls.pixels_arrived(1), 0);
  assert.equal(pictures.made.size, 0);
  assert.equal(pictures.busy, false);
});

test('a failing worker hands every picture back to the module, now and after', () => {
  const { pictures, worker, calls } = decoder();
  calls.pixels_request(1, 0, 4);
  calls.pixels_request(2, 0, 4);
  const warned = [];
  const warn = console.warn;
  console.warn = (line) => warned.push(line);
  try {
    worker.answer({ ticket: 1, error: 'no WebGL 2 in a worker' });
  } finally {
    console.warn = warn;
  }
  assert.equal(warned.length, 1);
  assert.equal(calls.pixels_arrived(1), -1);
  assert.equal(calls.pixels_arrived(2), -1, 'the other one will not come either');
  assert.equal(pictures.busy, false);
  assert.equal(worker.ended, true);
  assert.equal(calls.pixels_request(3, 0, 4), 0, 'the module decodes the next ones itself');
});

test('without workers the module decodes its pictures itself', () => {
  const warn = console.warn;
  console.warn = () => {};
  try {
    const pictures = new PictureDecoder({ startWorker: () => { throw new Error('no Worker'); } });
    assert.equal(pictures.imports().pixels_request(1, 0, 0), 0);
    assert.equal(pictures.busy, false);
  } finally {
    console.warn = warn;
  }
});
