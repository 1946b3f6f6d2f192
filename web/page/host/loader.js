// The loading screen: fetches the module, the assets and the sound module with a progress
// bar, makes the sounds, then starts the game. The files' names and sizes come from the
// page (the build writes them in; the server may compress on the way, so the response
// headers do not tell the real lengths).
import { startGame } from './InkHost.js';
import { makeSounds } from './SoundMaker.js';
import { keepForOffline, fullScreenAtFirstTouch, keepAwake } from './AppShell.js';

const bar = document.getElementById('progress-bar');
const screen = document.getElementById('loading');

function fail(text) {
  screen.hidden = true;
  const box = document.getElementById('message');
  box.textContent = text;
  box.hidden = false;
}

async function download(url, expected, onBytes) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  if (!response.body) {
    const whole = await response.arrayBuffer();
    onBytes(whole.byteLength);
    return whole;
  }
  const reader = response.body.getReader();
  let out = new Uint8Array(expected);
  let at = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (at + value.length > out.length) {  // a stale size: keep going, the bar just runs full
      const grown = new Uint8Array(Math.max(out.length * 2, at + value.length));
      grown.set(out.subarray(0, at));
      out = grown;
    }
    out.set(value, at);
    at += value.length;
    onBytes(value.length);
  }
  return out.buffer.slice(0, at);
}

async function main() {
  const build = JSON.parse(document.getElementById('build').textContent);
  const total = build.wasm.size + build.assets.size + build.sounds.size;
  let received = 0;
  const progress = (n) => {
    received += n;
    bar.style.width = `${Math.min(100, (100 * received) / total)}%`;
  };
  const [wasmBytes, assetBytes, soundBytes] = await Promise.all([
    download(build.wasm.url, build.wasm.size, progress),
    download(build.assets.url, build.assets.size, progress),
    download(build.sounds.url, build.sounds.size, progress),
  ]);
  const canvas = document.getElementById('game');
  await startGame({
    canvas,
    wasmBytes,
    assetBytes,
    madeAssets: await makeSounds(soundBytes, build.sounds.names),
    query: new URLSearchParams(location.search),
    onEnd: () => fail('Thanks for playing! Reload the page to play again.'),
  });
  screen.hidden = true;
  keepForOffline();
  fullScreenAtFirstTouch(document.documentElement);
  window.inkGame.wakeLock = keepAwake();
}

main().catch((e) => {
  console.error(String(e?.stack || e));
  fail(e?.message === 'no-webgl'
    ? 'Ink Parlour needs WebGL 2, which this browser does not offer (or has turned off).'
    : `Ink Parlour could not start: ${e?.message || e}`);
});
