// The page as an installed app, checked in a browser of its own (a fresh profile, so the
// first visit is a first visit): the served headers, the download's size, the install
// check, the sounds and pictures being the desktop's, offline play, an update taken on
// the next start, and the screen filled at four shapes. Called by browser-test.mjs.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, IMMUTABLE, ASK_EACH_TIME } from '../tools/serve.mjs';
import { stamp } from '../tools/stamp.mjs';
import { makeSounds } from '../page/host/SoundMaker.js';

const MB = 1024 * 1024;
const DOWNLOAD_LIMIT = 4 * MB;
// Phone and tablet shapes: [width, height, device pixels per CSS pixel, safe-area insets
// (CSS px) as a notch and a home bar would leave them].
const SHAPES = [
  ['390x844', 390, 844, 3, { top: 47, bottom: 34 }],
  ['360x800', 360, 800, 2, { top: 24, bottom: 0 }],
  ['412x915', 412, 915, 2.625, { top: 32, bottom: 16 }],
  ['768x1024', 768, 1024, 2, { top: 24, bottom: 20 }],
];

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
// The files a version's worker keeps.
const filesOf = (dir) => JSON.parse(/const FILES = (\[.*?\]);/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]);
const buildOf = (dir) =>
  JSON.parse(/<script type="application\/json" id="build">(.*?)<\/script>/.exec(fs.readFileSync(path.join(dir, 'index.html'), 'utf8'))[1]);

// The sounds the page makes are the desktop build's, sample for sample but for the last
// bit where the two builds' maths libraries round differently.
async function checkSounds({ pageDir, nativeAssets, check }) {
  const build = buildOf(pageDir);
  const made = await makeSounds(fs.readFileSync(path.join(pageDir, build.sounds.url)), build.sounds.names);
  let identical = 0, worst = 0, sameLength = true;
  for (const [file, bytes] of made) {
    const native = fs.readFileSync(path.join(nativeAssets, file));
    if (native.length !== bytes.length) sameLength = false;
    if (Buffer.compare(native, Buffer.from(bytes)) === 0) ++identical;
    const a = new DataView(bytes.buffer, bytes.byteOffset, bytes.length), b = new DataView(native.buffer, native.byteOffset, native.length);
    for (let i = 44; i + 1 < Math.min(a.byteLength, b.byteLength); i += 2) worst = Math.max(worst, Math.abs(a.getInt16(i, true) - b.getInt16(i, true)));
  }
  check(sameLength && worst <= 1 && made.length === fs.readdirSync(path.join(nativeAssets, 'sounds')).length,
    `the page makes the desktop's ${made.length} sounds (${identical} byte for byte, the rest within ${worst} of 32767)`);
}

// Every picture in the pack decodes to the desktop's pixels (recompressed, not changed).
async function checkPictures({ browser, pageDir, nativeAssets, check }) {
  const build = buildOf(pageDir);
  const pack = fs.readFileSync(path.join(pageDir, build.assets.url));
  const headLength = pack.readUInt32LE(0);
  const index = JSON.parse(pack.subarray(4, 4 + headLength).toString('utf8'));
  const pairs = [];
  let at = 4 + headLength, packed = 0, original = 0;
  for (const [file, size] of index) {
    if (file.endsWith('.png')) {
      const native = fs.readFileSync(path.join(nativeAssets, file));
      pairs.push([file, native.toString('base64'), pack.subarray(at, at + size).toString('base64')]);
      packed += size;
      original += native.length;
    }
    at += size;
  }
  const page = await browser.newPage();
  const differing = await page.evaluate(async (list) => {
    const pixels = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }),
        { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d', { colorSpace: 'srgb' });
      context.drawImage(image, 0, 0);
      return [image.width, image.height, context.getImageData(0, 0, image.width, image.height).data];
    };
    const out = [];
    for (const [file, a, b] of list) {
      const [x, y] = [await pixels(a), await pixels(b)];
      if (x[0] !== y[0] || x[1] !== y[1] || x[2].some((v, i) => v !== y[2][i])) out.push(file);
    }
    return out;
  }, pairs);
  await page.close();
  check(differing.length === 0, `the ${pairs.length} pictures decode to the desktop's pixels, in ` +
    `${(packed / MB).toFixed(2)} MB instead of ${(original / MB).toFixed(2)} MB${differing.length ? `; not: ${differing.join(', ')}` : ''}`);
}

// The page, the worker and the manifest are asked for each time; hashed files never.
async function checkHeaders({ address, pageDir, check, note }) {
  const build = buildOf(pageDir);
  const hashed = [build.wasm.url, build.assets.url, build.sounds.url];
  const lines = [];
  let right = true;
  for (const [file, expected] of [['', ASK_EACH_TIME], ['sw.js', ASK_EACH_TIME], ['manifest.webmanifest', ASK_EACH_TIME],
    ...hashed.map((f) => [f, IMMUTABLE])]) {
    const response = await fetch(address + file, { headers: { 'accept-encoding': 'gzip' } });
    await response.arrayBuffer();
    const got = response.headers.get('cache-control');
    right &&= response.ok && got === expected;
    lines.push(`${'/' + file}: ${response.status} Cache-Control: ${got}; Content-Type: ${response.headers.get('content-type')}` +
      `; Content-Encoding: ${response.headers.get('content-encoding') || '-'}`);
  }
  note('served headers:\n  ' + lines.join('\n  '));
  check(right, 'the page, the worker and the manifest are served no-cache, the hashed files immutable');
}

const openPage = async (browser, url, viewport, log) => {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => log?.push(m.text()));
  page.on('pageerror', (e) => log?.push(`pageerror: ${e.message}`));
  await page.goto(url);
  return page;
};
const waitFor = async (page, test, seconds, what, check, ...args) => {
  try {
    await page.waitForFunction(test, { timeout: seconds * 1000, polling: 200 }, ...args);
    check(true, what);
    return true;
  } catch {
    check(false, `${what} within ${seconds} s`);
    return false;
  }
};
// The hashed files a page fetched (from the network or its worker).
const fetchedFiles = (page) => page.evaluate(() =>
  performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1)).filter((p) => /\.[0-9a-f]{10}\./.test(p)));

// The canvas is the whole window and the game's picture reaches its four corners (none
// shows the page's own colour around a frame).
async function checkFilled(page, file, name, check) {
  const shot = await page.screenshot({ path: file });
  const { filled, corners } = await page.evaluate(async (base64) => {
    const canvas = document.querySelector('canvas').getBoundingClientRect();
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const context = new OffscreenCanvas(image.width, image.height).getContext('2d');
    context.drawImage(image, 0, 0);
    const at = (x, y) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)];
    const [w, h] = [image.width - 2, image.height - 2];
    return {
      filled: canvas.left === 0 && canvas.top === 0 && canvas.width === innerWidth && canvas.height === innerHeight,
      corners: [at(1, 1), at(w, 1), at(1, h), at(w, h)],
    };
  }, Buffer.from(shot).toString('base64'));
  const pageColour = [0x1e, 0x2a, 0x3a];
  const bare = corners.filter((c) => c.every((v, i) => Math.abs(v - pageColour[i]) <= 2) || c.every((v) => v === 0));
  check(filled && bare.length === 0, `${name}: the game fills the window to its corners`);
}

// `offlineQuery`: the page's options for a run of the bot to a tattoo's picture.
export async function runAppChecks({ launch, pageDir, nativeGame, outDir, check, phone, offlineQuery }) {
  const nativeAssets = path.join(path.dirname(nativeGame), 'assets');
  const stageDir = path.join(pageDir, 'stage');
  const notes = [];
  const note = (text) => {
    console.log(text);
    notes.push(text);
  };
  fs.mkdirSync(path.join(outDir, 'shapes'), { recursive: true });

  await checkSounds({ pageDir, nativeAssets, check });

  // The server of this browser: its folder can be swapped for another version, it counts
  // what it sends, and it can be cut off (the network gone).
  let root = pageDir, sent = 0, requests = 0, bOffline = false;
  const server = await serve(() => root, 0, '127.0.0.1', { onSent: (_file, bytes) => { sent += bytes; } });
  server.prependListener('request', (request) => {
    ++requests;
    if (bOffline) request.socket.destroy();
  });
  const address = `http://127.0.0.1:${server.address().port}/`;
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-app-'));
  const updateDir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-update-'));
  const browser = await launch(userData);
  try {
    await checkHeaders({ address, pageDir, check, note });
    await checkPictures({ browser, pageDir, nativeAssets, check });

    // The first visit: everything comes down once, gzip as served, and the worker keeps it.
    sent = 0;
    const log = [];
    const first = await openPage(browser, address + '?seed=7', phone, log);
    await waitFor(first, () => window.inkGame?.frames > 30, 60, 'the first visit starts the game', check);
    await waitFor(first, async () => (await navigator.serviceWorker.ready).active?.state === 'activated', 60,
      'its service worker is active', check);
    await sleep(500);
    note(`first download: ${(sent / MB).toFixed(2)} MB as served (limit ${DOWNLOAD_LIMIT / MB} MB)`);
    check(sent <= DOWNLOAD_LIMIT, `the first download is at most ${DOWNLOAD_LIMIT / MB} MB (${(sent / MB).toFixed(2)} MB)`);

    // Installable: Chromium names no reason why not; the title and colours are the app's.
    const devtools = await first.createCDPSession();
    const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
    check(installabilityErrors.length === 0, `Chromium reports no installability errors${installabilityErrors.length
      ? ': ' + installabilityErrors.map((e) => e.errorId).join(', ') : ''}`);
    const manifest = await devtools.send('Page.getAppManifest');
    check(manifest.errors.length === 0, 'the app manifest parses without errors');
    const looks = await first.evaluate(() => ({ title: document.title,
      theme: document.querySelector('meta[name="theme-color"]').content }));
    const parsed = JSON.parse(fs.readFileSync(path.join(pageDir, 'manifest.webmanifest'), 'utf8'));
    check(looks.title === 'Ink Parlour' && looks.theme === parsed.theme_color && parsed.background_color,
      `the title "${looks.title}" and the theme colour ${looks.theme} are the manifest's`);

    // Standalone feel in a tab: the first touch takes the whole screen; the screen is kept awake.
    const box = await first.$eval('canvas', (c) => { const r = c.getBoundingClientRect(); return [r.width, r.height]; });
    await first.touchscreen.tap(box[0] / 2, 8);
    await waitFor(first, () => document.fullscreenElement !== null, 5, 'the first touch takes the whole screen', check);
    const awake = await first.evaluate(() => window.inkGame.wakeLock?.());
    check(awake === 'held' || awake === 'refused', `the page asks to keep the screen awake (the browser: ${awake})`);
    await first.close();

    // Offline: no request reaches the network, and the bot plays to the first picture.
    bOffline = true;
    requests = 0;
    const offlineLog = [];
    const offline = await openPage(browser, address + offlineQuery, phone, offlineLog);
    if (await waitFor(offline, () => window.inkGame?.ended, 300, 'offline, the bot plays a tattoo', check)) {
      const shots = await offline.evaluate(() => window.inkGame.shots.map((s) => s.name));
      check(shots.some((s) => s.includes('TattooPicture')) && !offlineLog.some((l) => l.startsWith('pageerror')),
        `offline, it reaches the tattoo's picture (${shots.length} screenshots, no script error)`);
    }
    check(requests === 0, `offline, nothing was asked of the network (${requests} requests)`);
    fs.writeFileSync(path.join(outDir, 'offline-console.txt'), offlineLog.join('\n') + '\n');
    await offline.close();
    bOffline = false;

    // An update: a new version on the server (here a changed loader script) is fetched while
    // the old one plays and taken at the next start, all of it and nothing of the old.
    const v1 = buildOf(pageDir), v1Files = new Set(filesOf(pageDir));
    const newStage = path.join(updateDir, 'stage');
    fs.cpSync(stageDir, newStage, { recursive: true });
    fs.appendFileSync(path.join(newStage, 'host', 'loader.js'), '// the next version\n');
    const v2Files = new Set(stamp(newStage, updateDir, path.join(nativeAssets, 'sounds'), 'update').files);
    const v2 = buildOf(updateDir);
    root = updateDir;
    sent = 0;
    const during = await openPage(browser, address + '?seed=7', phone);
    await waitFor(during, () => window.inkGame?.frames > 30, 60, 'the old version starts with a new one on the server', check);
    const duringLabel = await during.evaluate(() => JSON.parse(document.getElementById('build').textContent).label);
    const waiting = await waitFor(during, async () => Boolean((await navigator.serviceWorker.getRegistration())?.waiting), 60,
      'the new version is fetched in the background', check);
    const oldFetched = await fetchedFiles(during);
    check(duringLabel === v1.label && oldFetched.every((f) => v1Files.has(f)), 'meanwhile the old version plays on');
    note(`the update fetched ${(sent / 1024).toFixed(1)} KB (the page, the worker, the manifest and the changed script)`);
    await during.close();
    if (waiting) {
      await sleep(1000);
      const next = await openPage(browser, address + '?seed=7', phone);
      await waitFor(next, () => window.inkGame?.frames > 30, 60, 'the next start', check);
      const state = await next.evaluate(async () => ({
        label: JSON.parse(document.getElementById('build').textContent).label,
        caches: await caches.keys(),
      }));
      const files = await fetchedFiles(next);
      check(state.label === v2.label, `the next start is the new version ("${state.label}")`);
      const loader = [...v2Files].find((f) => f.startsWith('host/loader.'));
      check(files.includes(loader) && files.every((f) => v2Files.has(f)),
        `all of its ${files.length} files are the new version's, its new loader among them`);
      check(state.caches.length === 1, `one version is kept (${state.caches.join(', ')})`);
      await next.close();
    }
    root = pageDir;

    // The four shapes, with a notch and a home bar where a phone has them: the home screen
    // and the salon; then the window resized under the game.
    for (const [name, width, height, scale, insets] of SHAPES) {
      for (const scene of ['HomeScene', 'TattooSalon']) {
        const page = await browser.newPage();
        await page.setViewport({ width, height, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
        const devtools = await page.createCDPSession();
        await devtools.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: insets.top, bottom: insets.bottom } })
          .catch(() => note('(this Chromium cannot emulate safe-area insets)'));
        await page.goto(address + `?scene=${scene}&screenshots&seed=7`);
        const shown = await waitFor(page, (s) => window.inkGame?.shots.some((shot) => shot.name.includes(s)), 90,
          `${name}: ${scene}`, check, scene);
        if (shown) {
          await sleep(2500);
          await checkFilled(page, path.join(outDir, 'shapes', `${name}-${scene}.png`), `${name} ${scene}`, check);
          if (name === SHAPES[0][0] && scene === 'HomeScene') {
            // A desktop window made wide, then tall: the game follows.
            for (const [label, w, h] of [['window-1000x700', 1000, 700], ['window-500x1000', 500, 1000]]) {
              await page.setViewport({ width: w, height: h, deviceScaleFactor: 1 });
              await sleep(1500);
              await checkFilled(page, path.join(outDir, 'shapes', `${label}-${scene}.png`), label, check);
            }
          }
        }
        await page.close();
      }
    }
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(userData, { recursive: true, force: true });
    fs.rmSync(updateDir, { recursive: true, force: true });
  }
  fs.writeFileSync(path.join(outDir, 'app-notes.txt'), notes.join('\n') + '\n');
}
