// Plays the web build in headless Chromium on a phone's screen with touch, and checks it
// against the desktop game's headless run:
//  1. the autoplay bot plays its script in the page (1/60 s a frame, as headless) up to the
//     first tattoo's picture (SCRIPT_FRAMES; the whole script takes too long in a browser);
//     the page's screenshots must show the scenes of the native run's screenshots, in the
//     same order, each close to its native twin when both are scaled down; every picture
//     the page's own decoder makes is decoded by the game too, and must be byte for byte
//     the same;
//  2. a reload keeps the settings (the start counter reaches 2), and real touches play:
//     a tap on Play (where the bot tapped it) opens the customers, a swipe turns them; a tab
//     closed then, without the game's quitting, keeps what was saved (the counter reaches 3);
//  3. a damaged stored database is set aside and the game starts on defaults; the browser's
//     Back is the game's back key, which closes the popups and then ends the game at home;
//     a stored entry that is not a file's bytes is set aside with one warning;
//  4. the salon's time per frame, in the page and native headless, is printed;
//  5. on an origin of its own, what an older page kept in localStorage moves to IndexedDB
//     once (an entry that is not base64 set aside), and with the storage full a picture's
//     save says it could not save.
//  6. the page as an installed app (app-checks.mjs): the served headers, the first
//     download's size, Chromium's install check, the sounds and pictures the desktop's,
//     offline play (the salon opened on its own) to the tattoo's picture, an update taken
//     at the next start, the screen filled at four phone and tablet shapes and in a
//     resized window;
//  7. the bot's script of step 1 (boot, home, the customers, the check-up, the salon, the
//     tattoo's picture and its Save) at four times slower processors (DevTools' CPU
//     throttling): its slowest frame, the frames over 33 ms and the module's memory are
//     printed.
//  Saving the picture: the bot's Save (step 1) downloads it as ink-parlour-<date>.png, a
//  valid PNG; where the browser shares files, Save hands that PNG to the share sheet.
//  Kept work: after the reloads of step 2, "Continue with <name>" leads to the places
//  screen with the first place done and its tattoo, as the native run shows them.
// Skips (exit 0) when Chromium, the built page or puppeteer-core is missing.
//   node browser-test.mjs PAGE_DIR NATIVE_GAME OUT_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve } from '../tools/serve.mjs';
import { runAppChecks } from './app-checks.mjs';

const [pageDir, nativeGame, outDir] = process.argv.slice(2).map((p) => p && path.resolve(p));
const skip = (why) => {
  console.log(`browser test SKIPPED: ${why}`);
  process.exit(0);
};
const chromium = [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']
  .find((p) => p && fs.existsSync(p));
if (!chromium) skip('no Chromium (scripts/setup installs the chromium package)');
if (!pageDir || !fs.existsSync(path.join(pageDir, 'index.html'))) skip('the web build is not there (make web)');
if (!nativeGame || !fs.existsSync(nativeGame)) skip('the native game is not built (make build)');
let puppeteer;
try {
  puppeteer = (await import('puppeteer-core')).default;
} catch {
  skip('puppeteer-core is not installed (scripts/setup installs it)');
}

const PHONE = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const SEED = '7';
// The bot's script, both runs cut at the same frame: boot, home, the customers, the
// check-up and the first tattoo up to its picture and its Save (both in by frame 7500; the
// next place's screen comes after 7700). Moving the bot's script moves this.
const SCRIPT_FRAMES = '7600';
// The salon opened on its own, cut the same way: one tattoo, its picture (in by 3150) and
// its Save (by 3200).
const SALON_FRAMES = '3300';
const TOLERANCE = 0.08;  // mean difference per channel of the scaled-down images, 0..1
const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

fs.rmSync(outDir, { recursive: true, force: true });
for (const dir of ['browser', 'native', 'touch']) fs.mkdirSync(path.join(outDir, dir), { recursive: true });

// The desktop game's headless run of the same script.
const nativeData = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-native-'));
const nativeStart = performance.now();
execFileSync(nativeGame, ['--headless', '--autoplay', '--seed', SEED, '--frames', SCRIPT_FRAMES,
  '--screenshots', path.join(outDir, 'native'),
  '--data-dir', nativeData], { stdio: ['ignore', 'ignore', fs.openSync(path.join(outDir, 'native-log.txt'), 'w')] });
const nativeSeconds = (performance.now() - nativeStart) / 1000;
fs.rmSync(nativeData, { recursive: true, force: true });
// The desktop also gathers them on one contact sheet, which is no screen of the game's.
const nativeShots = fs.readdirSync(path.join(outDir, 'native'))
  .filter((n) => n.endsWith('.png') && n !== 'contact-sheet.png').sort();

const server = await serve(pageDir, 0);
const address = `http://127.0.0.1:${server.address().port}/`;
const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-chromium-'));
const launch = (profile) => {
  const args = ['--headless', '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
    // Headless windows are never "visible"; animation frames must keep coming.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding', '--disable-backgrounding-occluded-windows'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // A wait in the page may take as long as its own limit (the bot's script, 420 s, on a busy
  // machine); puppeteer's own limit on one call (180 s) must not end it first.
  return puppeteer.launch({ executablePath: chromium, headless: true, args, protocolTimeout: 600000 });
};
const browser = await launch(userData);

async function openGame(query, log, origin = address) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push(`pageerror: ${e.message}`));
  await page.goto(origin + query);
  return page;
}
const until = async (page, test, seconds, what) => {
  try {
    await page.waitForFunction(test, { timeout: seconds * 1000, polling: 200 });
    check(true, what);
    return true;
  } catch {
    check(false, `${what} within ${seconds} s`);
    return false;
  }
};
// The page's IndexedDB database, from a page of the same origin: `ops` of [store, 'put' |
// 'delete', key, value] (a value {bytes: base64} goes in as bytes); returns the keys of
// each store and the files' bytes as base64 by name.
const database = (page, ops = []) => page.evaluate(async (ops) => {
  const db = await new Promise((resolve, reject) => {
    const request = indexedDB.open('inkparlour', 1);
    request.onupgradeneeded = () => {
      for (const s of ['files', 'aside', 'reserve', 'meta']) request.result.createObjectStore(s);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
  const bytes = (b64) => Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
  const b64 = (v) => (v instanceof Uint8Array ? btoa(Array.from(v, (c) => String.fromCharCode(c)).join('')) : null);
  const out = { bytes: {} };
  await new Promise((resolve, reject) => {
    const tx = db.transaction(['files', 'aside', 'reserve', 'meta'], 'readwrite');
    for (const [store, op, key, value] of ops) {
      if (op === 'put') tx.objectStore(store).put(value?.bytes ? bytes(value.bytes) : value, key);
      else tx.objectStore(store).delete(key);
    }
    for (const store of ['files', 'aside']) tx.objectStore(store).getAllKeys().onsuccess = (e) => { out[store] = e.target.result; };
    tx.objectStore('files').openCursor().onsuccess = (e) => {
      const cursor = e.target.result;
      if (!cursor) return;
      out.bytes[cursor.key] = b64(cursor.value);
      cursor.continue();
    };
    tx.oncomplete = resolve;
    tx.onerror = () => reject(tx.error);
  });
  db.close();
  return out;
}, ops);
const blankPage = async (origin) => {
  const page = await browser.newPage();
  await page.goto(origin + 'manifest.webmanifest');
  return page;
};

const saveShots = async (page, dir) => {
  const shots = await page.evaluate(() => window.inkGame.shots);
  for (const { name, url } of shots)
    fs.writeFileSync(path.join(outDir, dir, name), Buffer.from(url.split(',')[1], 'base64'));
  return shots.map((s) => s.name);
};

// The width and height of a PNG's bytes; null when they are no PNG.
const pngSize = (bytes) => {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (bytes.length < 33 || !bytes.subarray(0, 8).equals(signature) || bytes.toString('latin1', 12, 16) !== 'IHDR') return null;
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
};
// Mean difference per channel (0..1) of two PNG files scaled down to 36 × 64, in `page`.
const imageDifference = (page, a, b) => page.evaluate(async (urls) => {
  const small = async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = new OffscreenCanvas(36, 64);
    const context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(image, 0, 0, 36, 64);
    return context.getImageData(0, 0, 36, 64).data;
  };
  const [x, y] = [await small(urls[0]), await small(urls[1])];
  let sum = 0, n = 0;
  for (let i = 0; i < x.length; i += 4) for (let c = 0; c < 3; ++c, ++n) sum += Math.abs(x[i + c] - y[i + c]);
  return sum / n / 255;
}, [a, b].map((file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64')));
// The share of pixels (0..1) of one box {x, y, w, h} of two PNG files, scaled to 80 × 100,
// whose colours lie far apart (more than 64 in a channel): a small tattoo counts in full.
const pixelsApart = (page, a, b, box) => page.evaluate(async (urls, box) => {
  const small = async (url) => {
    const image = new Image();
    image.src = url;
    await image.decode();
    const canvas = new OffscreenCanvas(80, 100);
    const context = canvas.getContext('2d');
    context.imageSmoothingQuality = 'high';
    context.drawImage(image, box.x, box.y, box.w, box.h, 0, 0, 80, 100);
    return context.getImageData(0, 0, 80, 100).data;
  };
  const [x, y] = [await small(urls[0]), await small(urls[1])];
  let apart = 0;
  for (let i = 0; i < x.length; i += 4) if (Math.max(...[0, 1, 2].map((c) => Math.abs(x[i + c] - y[i + c]))) > 64) ++apart;
  return apart / (x.length / 4);
}, [a, b].map((file) => 'data:image/png;base64,' + fs.readFileSync(file).toString('base64')), box);
// The four places on the places screen (720 × 1280, from the top), each with its check
// stamp. Moving the places screen moves these.
const PLACES = [{ x: 40, y: 185, w: 320, h: 395 }, { x: 370, y: 185, w: 320, h: 395 },
  { x: 40, y: 595, w: 320, h: 395 }, { x: 370, y: 595, w: 320, h: 395 }];
// At most this share of a place's pixels apart: the same place (a finished one is ~5 % apart
// from a free one).
const SAME_PLACE = 0.01;

// Waits for a file of `folder` that `test` accepts and is whole (no download in progress).
const downloaded = async (folder, test, seconds) => {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await new Promise((r) => setTimeout(r, 250))) {
    const names = fs.readdirSync(folder);
    const name = names.find(test);
    if (name && !names.some((n) => n.endsWith('.crdownload'))) return path.join(folder, name);
  }
  return null;
};

try {
  // 0. A browser without WebAssembly, or without WebGL 2, gets a plain message.
  for (const [what, hide] of [
    ['WebAssembly', () => { delete globalThis.WebAssembly; }],
    ['WebGL 2', () => {
      const real = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === 'webgl2' ? null : real.call(this, type, ...rest);
      };
    }],
  ]) {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(hide);
    await page.goto(address);
    const text = await page.$eval('#message', (box) => (box.hidden ? '' : box.textContent));
    check(text.includes(`needs ${what}`), `without ${what} the page says so`);
    await page.close();
  }

  // Saving the picture: downloads land in a folder of the test's own.
  const downloads = path.join(outDir, 'downloads');
  fs.mkdirSync(downloads, { recursive: true });
  const browserSession = await browser.target().createCDPSession();
  await browserSession.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });

  // 1. The bot's script up to the first tattoo's picture.
  const log = [];
  const page = await openGame(`?autoplay&fixedstep&screenshots&checkpixels&seed=${SEED}&frames=${SCRIPT_FRAMES}`, log);
  const played = await until(page, () => window.inkGame?.ended, 420, 'the bot plays to the first picture');
  const stats = await page.evaluate(() => window.inkGame && { frames: window.inkGame.frames, ms: window.inkGame.frameMs });
  const browserShots = played ? await saveShots(page, 'browser') : [];
  fs.writeFileSync(path.join(outDir, 'browser-console.txt'), log.join('\n') + '\n');
  check(!log.some((l) => l.startsWith('pageerror') || l.startsWith('Fatal')), 'no script error or fatal line');
  check(log.includes('[info] appStartedNumber 1'), 'first start counted');
  const agreed = log.filter((l) => l.endsWith('the page\'s decoder made the game\'s')).length;
  check(agreed > 50 && !log.some((l) => l.includes('the page\'s decoder made others') || l.includes('picture decoder stopped')),
    `the page's decoder made the game's pixels for every picture (${agreed} compared)`);
  check(JSON.stringify(browserShots) === JSON.stringify(nativeShots),
    `the page's screenshots are the native run's (${browserShots.length} vs ${nativeShots.length})`);

  // Each pair scaled down to 36 × 64 and compared in the page.
  const compare = await browser.newPage();
  for (const name of nativeShots.filter((n) => browserShots.includes(n))) {
    const difference = await imageDifference(compare, path.join(outDir, 'native', name), path.join(outDir, 'browser', name));
    check(difference <= TOLERANCE, `${name} looks like the native one (difference ${difference.toFixed(3)})`);
  }
  if (stats) {
    const browserMs = stats.ms / stats.frames, nativeMs = (nativeSeconds * 1000) / stats.frames;
    console.log(`frames: ${stats.frames}; a frame takes ${browserMs.toFixed(2)} ms in the page (the game's call, ` +
      `its pictures decoded by the game as well for the check) ` +
      `and ${nativeMs.toFixed(2)} ms native headless (whole run / frames): ratio ${(browserMs / nativeMs).toFixed(2)}`);
  }
  await page.close();

  // Saving the picture: the bot's Save kept a copy and downloaded the picture.
  const offeredName = /^ink-parlour-\d{4}-\d\d-\d\d-\d{6}(-\d+)?\.png$/;
  check(log.some((l) => l.startsWith('[info] Picture saved to /data/pictures/tattoo-')) &&
    !log.some((l) => l.includes('Couldn\'t offer') || l.includes('Couldn\'t save')), 'Save keeps a copy for the gallery');
  const download = await downloaded(downloads, (n) => offeredName.test(n), 30);
  check(Boolean(download), `Save downloads the picture as ink-parlour-<date>.png (${download ? path.basename(download) : 'none'})`);
  const downloadSize = download && pngSize(fs.readFileSync(download));
  check(downloadSize?.width > 0 && downloadSize?.height > 0 &&
    await compare.evaluate(async (url) => {
      const image = new Image();
      image.src = url;
      await image.decode();
      return image.naturalWidth > 0;
    }, 'data:image/png;base64,' + fs.readFileSync(download).toString('base64')),
  `and it is a whole PNG (${downloadSize ? `${downloadSize.width} × ${downloadSize.height}` : 'not one'})`);

  // 2. A reload, played by touch.
  const tapAt = log.map((l) => /^\[info\] Autoplay: tap Canvas\/PlayButton at (\d+),(\d+)$/.exec(l)).find(Boolean);
  const swipeAt = log.map((l) => /^\[info\] Autoplay: swipe Canvas\/Carousel\/\S+ at (\d+),(\d+)$/.exec(l)).find(Boolean);
  const toPage = (m) => ({ x: Number(m[1]) / PHONE.deviceScaleFactor, y: PHONE.height - Number(m[2]) / PHONE.deviceScaleFactor });
  const again = [];
  const touch = await openGame(`?screenshots&seed=${SEED}`, again);
  await until(touch, () => window.inkGame?.shots.some((s) => s.name.includes('HomeScene')), 60, 'home after a reload');
  check(again.includes('[info] appStartedNumber 2'), 'the reload kept the settings: start counter 2');
  check(Boolean(tapAt && swipeAt), 'the bot said where it tapped Play and swiped');
  if (tapAt && swipeAt) {
    await new Promise((r) => setTimeout(r, 1500));
    const play = toPage(tapAt);
    await touch.touchscreen.tap(play.x, play.y);
    check(await touch.evaluate(() => window.inkGame.sound()) === 'running', 'the first touch starts the sound');
    check(await touch.evaluate(() => window.inkGame.soundsPlaying()) > 0, 'and the music, whose clip the browser made, plays');
    const chosen = await until(touch, () => window.inkGame.shots.some((s) => s.name.includes('SelectModel')), 30,
      'a touch on Play opens the customers');
    if (chosen) {
      await new Promise((r) => setTimeout(r, 1500));
      const from = toPage(swipeAt);
      await touch.touchscreen.touchStart(from.x, from.y);
      for (let i = 1; i <= 10; ++i) await touch.touchscreen.touchMove(from.x - 17 * i, from.y);
      await touch.touchscreen.touchEnd();
      await new Promise((r) => setTimeout(r, 1500));
      await touch.screenshot({ path: path.join(outDir, 'touch', 'after-swipe.png') });
    }
    await saveShots(touch, 'touch');
  }
  fs.writeFileSync(path.join(outDir, 'touch-console.txt'), again.join('\n') + '\n');
  // Closed mid-play, not quit: what the game saved is in storage all the same. With its
  // unload handlers run, close() does not wait for the tab to go; the next one opens after.
  const touchGone = new Promise((resolve) => touch.once('close', resolve));
  await touch.close({ runBeforeUnload: true });
  await touchGone;
  const third = [];
  const reopened = await openGame(`?screenshots&seed=${SEED}`, third);
  await until(reopened, () => window.inkGame?.shots.some((s) => s.name.includes('HomeScene')), 60, 'home once more');
  check(third.includes('[info] appStartedNumber 3'), 'a tab closed mid-play kept its saves: start counter 3');
  // Kept work: the native game's whole script says where Continue is and how the places
  // look, free and done; the page, reloaded twice since its first tattoo, continues.
  const keptData = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-native-'));
  const keptLog = path.join(outDir, 'native-whole-log.txt');
  execFileSync(nativeGame, ['--headless', '--autoplay', '--seed', SEED, '--screenshots', path.join(outDir, 'native-whole'),
    '--data-dir', keptData], { stdio: ['ignore', 'ignore', fs.openSync(keptLog, 'w')] });
  fs.rmSync(keptData, { recursive: true, force: true });
  const continueAt = fs.readFileSync(keptLog, 'utf8').split('\n')
    .map((l) => /^\[info\] Autoplay: tap Canvas\/ButtonContinue at (\d+),(\d+)$/.exec(l)).find(Boolean);
  // The native places screen before the first tattoo, and each one after it (some of them
  // under a house ad).
  const wholeShots = fs.readdirSync(path.join(outDir, 'native-whole')).sort();
  const placesShots = wholeShots.filter((n) => /-Select Place\.png$/.test(n));
  const free = placesShots[0];
  const firstPicture = wholeShots.find((n) => n.includes('TattooPicture'));
  const done = placesShots.filter((n) => n > firstPicture);
  check(Boolean(continueAt && free && done.length), 'the native game continues a customer and shows its places');
  if (continueAt && free && done.length) {
    await new Promise((r) => setTimeout(r, 1500));
    const at = toPage(continueAt);
    await reopened.touchscreen.tap(at.x, at.y);
    const continued = await until(reopened, () => window.inkGame.shots.some((s) => s.name.includes('Select Place')), 30,
      'Continue leads to the places screen');
    if (continued) {
      fs.mkdirSync(path.join(outDir, 'kept'), { recursive: true });
      const keptShots = await saveShots(reopened, 'kept');
      const kept = path.join(outDir, 'kept', keptShots.filter((n) => n.includes('Select Place')).pop());
      const native = (name) => path.join(outDir, 'native-whole', name);
      // The first place as the native game shows it done (the closest of its screens), the
      // others as free.
      const closest = async (box, names) => Math.min(...await Promise.all(names.map((n) => pixelsApart(compare, kept, native(n), box))));
      const apart = [await closest(PLACES[0], done)];
      for (const box of PLACES.slice(1)) apart.push(await pixelsApart(compare, kept, native(free), box));
      const fromFree = await pixelsApart(compare, kept, native(free), PLACES[0]);
      check(apart.every((share) => share <= SAME_PLACE) && fromFree > 3 * SAME_PLACE, 'with the first place done and its ' +
        `tattoo, the others free, as before the reloads (share of pixels apart from the native places: ${apart.map((a) => a.toFixed(3)).join(', ')}; ` +
        `the first from a free one: ${fromFree.toFixed(3)})`);
    }
    check(!third.some((l) => l.startsWith('[warning] Progress:')), 'and no kept tattoo is lost');
  }
  fs.writeFileSync(path.join(outDir, 'kept-console.txt'), third.join('\n') + '\n');
  await reopened.close();
  const keeper = await blankPage(address);
  const savedFiles = (await database(keeper)).bytes;
  await keeper.close();

  // 3. A damaged stored database is set aside and the game starts on defaults.
  const damaged = [];
  const broken = await browser.newPage();
  await broken.goto(address + 'manifest.webmanifest');
  await database(broken, [['files', 'put', 'settings.db', { bytes: Buffer.from('not a database, '.repeat(64)).toString('base64') }],
    ['files', 'delete', 'settings.db-wal'], ['files', 'delete', 'settings.db-shm']]);
  // The last tab's writes may still wait in localStorage for the database; they are newer
  // than the damage and would mend it at the next start.
  await broken.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('inkparlour:pending/'))
    .forEach((k) => localStorage.removeItem(k)));
  await broken.close();
  const fresh = await openGame(`?screenshots&seed=${SEED}`, damaged);
  await until(fresh, () => window.inkGame?.frames > 60, 60, 'the game runs on a damaged store');
  check(damaged.some((l) => /^\[error\] Settings: .* corrupt .*moved it to settings\.db\.corrupt-/.test(l)),
    'the damaged store is moved aside, with one error line');
  // Defaults: the privacy notice asks again; accepting it by touch counts a first start.
  const okAt = log.map((l) => /^\[info\] Autoplay: tap Canvas\/PrivacyPanel\/OkButton at (\d+),(\d+)$/.exec(l)).find(Boolean);
  if (okAt && await until(fresh, () => window.inkGame.shots.some((s) => s.name.includes('Splash')), 60, 'the notice')) {
    await new Promise((r) => setTimeout(r, 2500));
    const ok = toPage(okAt);
    await fresh.touchscreen.tap(ok.x, ok.y);
    await until(fresh, () => window.inkGame.shots.some((s) => s.name.includes('HomeScene')), 60, 'home after the notice');
  }
  check(damaged.includes('[info] appStartedNumber 1'), 'and the game starts on defaults (notice again, start counter 1)');
  // Back closes the first visit's popups one by one, then leaves the game.
  for (let i = 0; i < 6 && !(await fresh.evaluate(() => window.inkGame.ended)); ++i) {
    await fresh.evaluate(() => history.back());
    await new Promise((r) => setTimeout(r, 2000));
  }
  if (await until(fresh, () => window.inkGame.ended, 10, 'Back at home ends the game'))
    check(await fresh.$eval('#message', (box) => !box.hidden && box.textContent.includes('Thanks for playing')),
      'and the page says how to play again');
  fs.writeFileSync(path.join(outDir, 'damaged-console.txt'), damaged.join('\n') + '\n');
  await fresh.close();
  const kept = await blankPage(address);
  check((await database(kept)).files.some((k) => k.startsWith('settings.db.corrupt-')), 'the copy set aside is kept in storage');
  // An entry that is no file's bytes at all.
  await database(kept, [['files', 'put', 'settings.db', 'text where bytes belong']]);
  await kept.close();
  const odd = [];
  const oddPage = await openGame(`?screenshots&seed=${SEED}`, odd);
  await until(oddPage, () => window.inkGame?.shots.some((s) => s.name.includes('Splash')), 60,
    'the game starts on defaults past an entry that is not bytes (the notice asks again)');
  check(odd.filter((l) => l.startsWith('Set aside')).length === 1 && odd.some((l) => /^Set aside 1 .*settings\.db/.test(l)),
    'with one warning naming it');
  await oddPage.close();
  const afterOdd = await blankPage(address);
  check((await database(afterOdd)).aside.some((k) => k.startsWith('settings.db.unreadable-')), 'and it is kept aside');
  await afterOdd.close();

  // 4. The salon with the same input in the page and native headless: the game's time per frame.
  const salonLog = [];
  const salon = await openGame(`?autoplay&fixedstep&scene=TattooSalon&seed=${SEED}&frames=${SALON_FRAMES}`, salonLog);
  if (await until(salon, () => window.inkGame?.ended, 120, 'the bot plays the salon')) {
    const { frames, ms, drawMs, medianMs } = await salon.evaluate(() => ({ frames: window.inkGame.frames,
      ms: window.inkGame.frameMs, drawMs: window.inkGame.drawMs(), medianMs: window.inkGame.medianMs() }));
    const seconds = (extra) => {
      const data = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-native-'));
      const begin = performance.now();
      execFileSync(nativeGame, ['--headless', '--scene', 'TattooSalon', '--seed', SEED, '--data-dir', data, ...extra],
        { stdio: 'ignore' });
      fs.rmSync(data, { recursive: true, force: true });
      return (performance.now() - begin) / 1000;
    };
    // The quickest of three runs each, less the start-up: what is left is the frames.
    const quickest = (extra) => Math.min(...[0, 1, 2].map(() => seconds(extra)));
    const nativeMs = ((quickest(['--autoplay', '--frames', SALON_FRAMES]) - quickest(['--frames', '1'])) * 1000) / frames;
    // Native headless draws only the frames it is asked for; the page draws every one. The
    // mean includes the scene's loading (decoding its pictures); the median is a plain frame.
    console.log(`salon, ${frames} frames: ${(ms / frames).toFixed(2)} ms a frame in the page ` +
      `(median ${medianMs.toFixed(3)} ms; on average ${(drawMs / frames).toFixed(3)} ms handing frames and textures ` +
      'to WebGL), ' +
      `${nativeMs.toFixed(3)} ms native headless (not drawn): ratio ${(ms / frames / nativeMs).toFixed(1)}`);
  }
  await salon.close();

  // Saving where the browser shares files (phones): the share sheet gets the picture.
  const shareLog = [];
  const sharing = await browser.newPage();
  await sharing.setViewport(PHONE);
  sharing.on('console', (m) => shareLog.push(m.text()));
  sharing.on('pageerror', (e) => shareLog.push(`pageerror: ${e.message}`));
  await sharing.evaluateOnNewDocument(() => {
    window.sharedFiles = [];
    const share = async ({ files }) => {
      for (const file of files) {
        const bytes = new Uint8Array(await file.arrayBuffer());
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
        window.sharedFiles.push({ name: file.name, type: file.type, base64: btoa(text) });
      }
    };
    Object.defineProperty(navigator, 'canShare', { value: (data) => Boolean(data?.files?.length) });
    Object.defineProperty(navigator, 'share', { value: share });
  });
  const downloadsBefore = fs.readdirSync(downloads).length;
  await sharing.goto(`${address}?autoplay&fixedstep&scene=TattooSalon&seed=${SEED}&frames=${SALON_FRAMES}`);
  if (await until(sharing, () => window.inkGame?.ended, 180, 'the bot plays the salon to its picture\'s Save')) {
    const shared = await sharing.evaluate(() => window.sharedFiles);
    const size = shared.length === 1 && pngSize(Buffer.from(shared[0].base64, 'base64'));
    check(shared.length === 1 && offeredName.test(shared[0].name) && shared[0].type === 'image/png' && size?.width > 0,
      `Save hands the PNG to the share sheet (${shared.map((f) => `${f.name}, ${f.type}`).join('; ') || 'nothing shared'})`);
    check(fs.readdirSync(downloads).length === downloadsBefore, 'and downloads nothing');
  }
  fs.writeFileSync(path.join(outDir, 'share-console.txt'), shareLog.join('\n') + '\n');
  await sharing.close();

  // 5. Another origin: an older page's localStorage, then a full storage.
  const other = `http://localhost:${server.address().port}/`;
  const older = await blankPage(other);
  await older.evaluate((files) => {
    for (const [name, bytes] of Object.entries(files)) if (bytes) localStorage.setItem(`inkparlour:data/${name}`, bytes);
    localStorage.setItem('inkparlour:data/pictures/tattoo-001.png', 'not base64 at all!');
  }, savedFiles);
  await older.close();
  const moved = [];
  const movedPage = await openGame(`?screenshots&seed=${SEED}`, moved, other);
  await until(movedPage, () => window.inkGame?.shots.some((s) => s.name.includes('HomeScene')), 60, 'home on the other origin');
  check(moved.includes('[info] appStartedNumber 4'), 'the store kept in localStorage moved over: start counter 4');
  check(moved.filter((l) => l.startsWith('Set aside')).length === 1 &&
    moved.some((l) => /^Set aside 1 .*pictures\/tattoo-001\.png/.test(l)), 'the entry that is not base64 is set aside, once');
  fs.writeFileSync(path.join(outDir, 'moved-console.txt'), moved.join('\n') + '\n');
  await movedPage.close();
  const movedCheck = await blankPage(other);
  check((await movedCheck.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('inkparlour:data/')))).length === 0,
    'localStorage is emptied of the older page\'s files');
  check((await database(movedCheck)).files.includes('settings.db'), 'IndexedDB holds the store');
  await movedCheck.close();
  const movedAgain = [];
  const againPage = await openGame(`?screenshots&seed=${SEED}`, movedAgain, other);
  await until(againPage, () => window.inkGame?.shots.some((s) => s.name.includes('HomeScene')), 60, 'home once more there');
  check(movedAgain.includes('[info] appStartedNumber 5') && !movedAgain.some((l) => l.startsWith('Set aside')),
    'the next visit reads IndexedDB alone: start counter 5');
  fs.writeFileSync(path.join(outDir, 'moved-again-console.txt'), movedAgain.join('\n') + '\n');
  await againPage.close();

  // Full: an origin of its own (a second server) with a small quota, filled by another
  // database before the game first comes, then the salon's picture is saved.
  const fullServer = await serve(pageDir, 0);
  const crowded = `http://127.0.0.1:${fullServer.address().port}/`;
  const filler = await blankPage(crowded);
  const cdp = await filler.createCDPSession();
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: crowded.slice(0, -1), quotaSize: 8 * 1024 * 1024 });
  const filled = await filler.evaluate(async () => {
    const db = await new Promise((resolve, reject) => {
      const request = indexedDB.open('filler', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('junk');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
    let n = 0;
    for (;; ++n) {
      const ok = await new Promise((resolve) => {
        const tx = db.transaction('junk', 'readwrite');
        tx.objectStore('junk').put(crypto.getRandomValues(new Uint8Array(65536)), n);
        tx.oncomplete = () => resolve(true);
        tx.onerror = tx.onabort = () => resolve(false);
      });
      if (!ok) break;
    }
    return n;
  });
  const full = [];
  const fullPage = await openGame(`?autoplay&fixedstep&scene=TattooSalon&seed=${SEED}&frames=${SALON_FRAMES}`, full, crowded);
  await until(fullPage, () => window.inkGame?.ended, 180, `the salon plays on a full storage (${filled} × 64 KB filled it)`);
  fs.writeFileSync(path.join(outDir, 'full-console.txt'), full.join('\n') + '\n');
  check(full.some((l) => l.startsWith('[warning] Couldn\'t save the picture')) && !full.some((l) => l.includes('Picture saved')),
    'a full storage: the picture\'s save says it could not save');
  await fullPage.close();
  await cdp.send('Storage.overrideQuotaForOrigin', { origin: crowded.slice(0, -1) });
  await filler.close();
  fullServer.close();

  // 6. The page as an installed app, in a browser of its own.
  await runAppChecks({ launch, pageDir, nativeGame, outDir, check, phone: PHONE,
    offlineQuery: `?autoplay&fixedstep&screenshots&scene=TattooSalon&seed=${SEED}&frames=${SALON_FRAMES}` });

  // 7. Scene changes on a slow phone: the slowest frame (the game's call) and the memory. In
  // a browser of its own with a fresh profile, as on a phone playing for the first time: the
  // games the checks above stored and their tabs' leftovers are no part of what is timed.
  const slowProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'inkparlour-chromium-slow-'));
  const slowBrowser = await launch(slowProfile);
  try {
    const slow = await slowBrowser.newPage();
    await slow.setViewport(PHONE);
    await slow.emulateCPUThrottling(4);
    await slow.goto(address + `?autoplay&fixedstep&seed=${SEED}&frames=${SCRIPT_FRAMES}`);
    if (await until(slow, () => window.inkGame?.ended, 420, 'the bot plays its script at 4 × CPU throttling')) {
      // A frame that builds a scene is two calls of the game (the build, then the rest).
      const { calls, slowestMs, slowestFrame, framesOver33Ms, medianMs, memoryBytes } = await slow.evaluate(() => ({
        calls: window.inkGame.frames, slowestMs: window.inkGame.slowestMs, slowestFrame: window.inkGame.slowestFrame,
        framesOver33Ms: window.inkGame.framesOver33Ms, medianMs: window.inkGame.medianMs(),
        memoryBytes: window.inkGame.memoryBytes() }));
      console.log(`at 4 × CPU throttling, ${SCRIPT_FRAMES} frames in ${calls} calls: slowest ${slowestMs.toFixed(1)} ms ` +
        `(call ${slowestFrame}), ${framesOver33Ms} over 33 ms, median ${medianMs.toFixed(2)} ms; ` +
        `the module's memory ${(memoryBytes / 1048576).toFixed(0)} MB`);
    }
  } finally {
    await slowBrowser.close();
    fs.rmSync(slowProfile, { recursive: true, force: true });
  }
} finally {
  await browser.close();
  server.close();
  fs.rmSync(userData, { recursive: true, force: true });
}

console.log(`screenshots in ${outDir}/{native,browser,touch}`);
if (failures.length) {
  console.log(`browser test FAILED: ${failures.length} check(s)`);
  process.exit(1);
}
console.log('browser test passed');
