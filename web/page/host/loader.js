// The loading screen: fetches the module and the assets with a progress bar, then starts
// the game. The sizes to expect come from manifest.json (the server may compress on the
// way, so the response headers do not tell the real lengths).
import { startGame } from './InkHost.js';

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
    if (at + value.length > out.length) {  // a stale manifest: keep going, the bar just runs full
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
  const manifest = await (await fetch('manifest.json')).json();
  const total = manifest.wasm + manifest.assets;
  let received = 0;
  const progress = (n) => {
    received += n;
    bar.style.width = `${Math.min(100, (100 * received) / total)}%`;
  };
  const [wasmBytes, assetBytes] = await Promise.all([
    download('inkparlour.wasm', manifest.wasm, progress),
    download('assets.pack', manifest.assets, progress),
  ]);
  const canvas = document.getElementById('game');
  await startGame({
    canvas,
    wasmBytes,
    assetBytes,
    query: new URLSearchParams(location.search),
    onEnd: () => fail('Thanks for playing! Reload the page to play again.'),
  });
  screen.hidden = true;
}

main().catch((e) => {
  console.error(String(e?.stack || e));
  fail(e?.message === 'no-webgl'
    ? 'Ink Parlour needs WebGL 2, which this browser does not offer (or has turned off).'
    : `Ink Parlour could not start: ${e?.message || e}`);
});
