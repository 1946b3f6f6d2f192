// Puts the game's module on the page: its WASI layer and folders, WebGL, WebAudio and the
// player's input; then calls the game once per animation frame.
import { Wasi } from './Wasi.js';
import { StoredFolder } from './StoredFolder.js';
import { GlRenderer } from './GlRenderer.js';
import { WebAudioOut } from './WebAudioOut.js';
import { PageInput } from './PageInput.js';
import { unpackAssets } from './AssetPack.js';
import { offerFile } from './FileOffer.js';
import { PictureDecoder } from './PictureDecoder.js';

// The address's options for the game: ?autoplay, ?seed=N, ?scene=NAME, ?frames=N (the game
// ends after N frames); ?fixedstep makes every frame 1/60 s of game time, as headless play
// on the desktop, and plays a few of them per animation frame (the browser test);
// ?checkpixels has the game decode every picture the page decodes for it too, and compare.
function gameArguments(query) {
  const args = [];
  if (query.has('autoplay')) args.push('--autoplay');
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('scene')) args.push('--scene', query.get('scene'));
  if (query.has('frames')) args.push('--frames', query.get('frames'));
  if (query.has('screenshots')) args.push('--screenshots', '/shots');
  return args;
}

// Sizes the canvas to its box in device pixels; true when that changed.
function fitCanvas(canvas) {
  const ratio = window.devicePixelRatio || 1;
  const box = canvas.getBoundingClientRect();
  const w = Math.max(1, Math.round(box.width * ratio)), h = Math.max(1, Math.round(box.height * ratio));
  if (canvas.width === w && canvas.height === h) return false;
  canvas.width = w;
  canvas.height = h;
  return true;
}

// `madeAssets`: [path, bytes] of assets the page made itself (the sounds), beside the pack's.
// What a notch, rounded corners or the system's bars hide at each edge, in canvas pixels:
// left, top, right, bottom (#safe-area's padding is the browser's env(safe-area-inset-*)).
function safeInsets(canvas) {
  const style = getComputedStyle(document.getElementById('safe-area'));
  const box = canvas.getBoundingClientRect();
  const across = canvas.width / Math.max(1, box.width), down = canvas.height / Math.max(1, box.height);
  return [parseFloat(style.paddingLeft) * across, parseFloat(style.paddingTop) * down,
    parseFloat(style.paddingRight) * across, parseFloat(style.paddingBottom) * down].map((v) => v || 0);
}

export async function startGame({ canvas, wasmBytes, assetBytes, madeAssets = [], query, onEnd }) {
  const renderer = GlRenderer.create(canvas);
  if (!renderer) throw new Error('no-webgl');
  const audio = new WebAudioOut();
  const pictures = new PictureDecoder({ check: query.has('checkpixels') });
  const wasi = new Wasi({ args: gameArguments(query), stored: await StoredFolder.open() });
  for (const [path, bytes] of [...unpackAssets(assetBytes), ...madeAssets]) wasi.writeFile(`assets/${path}`, bytes);

  const shots = [];
  const page = {
    screenshot: (ptr, len) => {
      shots.push({ name: wasi.text(ptr, len), url: canvas.toDataURL('image/png') });
      return 1;
    },
    open_url: (ptr, len) => {
      window.open(wasi.text(ptr, len), '_blank', 'noopener');
    },
    offer_file: (namePtr, nameLen, ptr, len) => (offerFile(wasi.text(namePtr, nameLen), wasi.bytes().slice(ptr, ptr + len)) ? 1 : 0),
  };
  const { instance } = await WebAssembly.instantiate(wasmBytes, {
    wasi_snapshot_preview1: wasi.imports(),
    ink: { ...renderer.imports(), ...audio.imports(), ...pictures.imports(), ...page },
  });
  const game = instance.exports;
  wasi.memory = renderer.memory = audio.memory = pictures.memory = game.memory;
  game._initialize();

  fitCanvas(canvas);
  if (game.ink_start(canvas.width, canvas.height, 160 * (window.devicePixelRatio || 1)) !== 0)
    throw new Error('The game could not start (see the console)');
  game.ink_resize(canvas.width, canvas.height, ...safeInsets(canvas));
  let input = null;
  // The safe area changes with the window (a phone turned, the browser's bars shown).
  let bResized = false;
  window.addEventListener('resize', () => { bResized = true; });

  // What the browser test and the page's own figures read, per call of the game's frame.
  const recent = new Float64Array(4096);  // the latest frames' times, round and round
  const stats = { frames: 0, frameMs: 0, slowestMs: 0, slowestFrame: -1, framesOver33Ms: 0, ended: false, shots,
    sound: () => audio.context?.state,
    soundsPlaying: () => audio.sounding,
    drawMs: () => renderer.drawMs,
    memoryBytes: () => game.memory.buffer.byteLength,
    medianMs: () => {
      const times = recent.slice(0, Math.min(stats.frames, recent.length)).sort();
      return times.length ? times[times.length >> 1] : 0;
    } };
  window.inkGame = stats;
  const fixedStep = query.has('fixedstep');
  // Fixed steps and screenshots show what any run shows: the next frame waits for the
  // pictures on their way, where a live game plays on and draws them once they are there.
  const waitForPictures = fixedStep || query.has('screenshots');
  let last = performance.now();
  // One call of the game's frame of `seconds`: 1 a whole frame, 2 the first half of a frame
  // that built a scene (the next call draws it), 0 once the game has ended.
  const run = (seconds) => {
    if (stats.ended) return 0;
    const begin = performance.now();
    const step = game.ink_frame(seconds);
    const took = performance.now() - begin;
    recent[stats.frames % recent.length] = took;
    stats.frames += 1;
    stats.frameMs += took;
    if (took > stats.slowestMs) {
      stats.slowestMs = took;
      stats.slowestFrame = stats.frames - 1;
    }
    if (took > 33) stats.framesOver33Ms += 1;
    if (!step) {
      stats.ended = true;
      input.end();
      onEnd?.();
    }
    return step;
  };
  // Fixed steps don't wait for the display: as many as fit in half a display frame.
  const kFixedBudgetMs = 8;
  const frame = (now) => {
    if (fitCanvas(canvas) || bResized) game.ink_resize(canvas.width, canvas.height, ...safeInsets(canvas));
    bResized = false;
    let going = !stats.ended;
    const waiting = () => waitForPictures && pictures.busy;
    if (fixedStep) {
      const begin = performance.now();
      while (going && !waiting() && performance.now() - begin < kFixedBudgetMs) going = run(1 / 60) !== 0;
    } else if (!waiting()) {
      going = run((now - last) / 1000) !== 0;
    }
    last = now;
    if (going) requestAnimationFrame(frame);
  };
  // Leaving is heard at once, also when the call lands on a frame that builds a scene.
  input = new PageInput(canvas, game, () => audio.unlock(), () => run(0) === 2 && run(0));
  requestAnimationFrame(frame);
}
