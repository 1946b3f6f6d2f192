// How the page hands a file to the player: the share sheet where the browser shares files,
// else a download; a failed sheet downloads after all, a cancelled one does not. Run with
// node --test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { offerFile } from '../page/host/FileOffer.js';

const png = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 1, 2, 3]);

// A document whose links record their clicks, and a navigator whose sheet answers `answer`
// (null: the browser shares no files).
function fakes(answer) {
  const clicks = [];
  const shared = [];
  const doc = { createElement: () => ({ click() { clicks.push({ name: this.download, href: this.href }); } }) };
  const nav = answer === null ? {} : {
    canShare: ({ files }) => files.every((f) => f instanceof File),
    share: async ({ files }) => {
      shared.push(...files);
      if (answer !== 'ok') throw Object.assign(new Error(answer), { name: answer });
    },
  };
  return { clicks, shared, options: { nav, doc, later: () => {} } };
}
const settle = () => new Promise((r) => setImmediate(r));

test('the share sheet gets the file with its name, type and bytes', async () => {
  const { clicks, shared, options } = fakes('ok');
  assert.equal(offerFile('ink-parlour-2027-01-02-153005.png', png, options), true);
  await settle();
  assert.equal(shared.length, 1);
  assert.equal(shared[0].name, 'ink-parlour-2027-01-02-153005.png');
  assert.equal(shared[0].type, 'image/png');
  assert.deepEqual(new Uint8Array(await shared[0].arrayBuffer()), png);
  assert.equal(clicks.length, 0, 'nothing is downloaded');
});

test('without a sheet for files the file is downloaded under its name', async () => {
  const { clicks, options } = fakes(null);
  assert.equal(offerFile('ink-parlour-2027-01-02-153005.png', png, options), true);
  assert.equal(clicks.length, 1);
  assert.equal(clicks[0].name, 'ink-parlour-2027-01-02-153005.png');
  assert.match(clicks[0].href, /^blob:/);
});

test('a sheet that fails downloads after all; one the player cancels does not', async () => {
  for (const [answer, downloads] of [['NotAllowedError', 1], ['AbortError', 0]]) {
    const { clicks, options } = fakes(answer);
    const warn = console.warn;
    console.warn = () => {};
    try {
      assert.equal(offerFile('ink-parlour-2027-01-02-153005.png', png, options), true);
      await settle();
    } finally {
      console.warn = warn;
    }
    assert.equal(clicks.length, downloads, answer);
  }
});

test('with neither a sheet nor a document nothing is offered', () => {
  assert.equal(offerFile('ink-parlour-2027-01-02-153005.png', png, { nav: {}, doc: null, later: () => {} }), false);
});
