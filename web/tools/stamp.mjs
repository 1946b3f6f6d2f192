// Writes the served page from the staged build: every file named by its content's hash
// (name.<hash>.ext; the server sends those as never changing), the page and the scripts
// rewritten to name them, the app manifest, and the service worker with the version's
// files to keep. Only the page (index.html), sw.js and manifest.webmanifest keep their
// names. Hashed files of earlier builds are removed from OUT_DIR.
//   node stamp.mjs STAGE_DIR OUT_DIR SOUNDS_DIR [--label TEXT]
// SOUNDS_DIR: the desktop build's sounds, whose names the page asks the sound module for.
// --label: written into the page, so a build with another label is another version.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

export const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;
const THEME = '#1e2a3a';

const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);

export function stamp(stageDir, outDir, soundsDir, label = '') {
  const written = new Map();  // staged path -> served path (both relative, with /)
  const write = (relative, bytes) => {
    const ext = path.extname(relative);
    const served = `${relative.slice(0, -ext.length)}.${hashOf(bytes)}${ext}`;
    fs.mkdirSync(path.dirname(path.join(outDir, served)), { recursive: true });
    fs.writeFileSync(path.join(outDir, served), bytes);
    written.set(relative, served);
    return served;
  };
  // The references in a script or the page to other staged files, by their hashed names.
  const relink = (text, fromDir) => text.replace(/(['"])((?:\.\/)?[\w./-]+\.(?:js|css|png))\1/g, (whole, quote, ref) => {
    const target = path.posix.normalize(path.posix.join(fromDir, ref));
    if (!fs.existsSync(path.join(stageDir, target))) return whole;
    const served = hashed(target);
    return quote + (ref.startsWith('./') ? './' : '') + path.posix.relative(fromDir, served) + quote;
  });
  const hashed = (relative) => {
    if (written.has(relative)) return written.get(relative);
    const bytes = fs.readFileSync(path.join(stageDir, relative));
    if (relative.endsWith('.js')) return write(relative, relink(bytes.toString('utf8'), path.posix.dirname(relative)));
    return write(relative, bytes);
  };
  const size = (relative) => fs.statSync(path.join(stageDir, relative)).size;

  const icons = ['icon-192.png', 'icon-512.png', 'maskable-192.png', 'maskable-512.png'].map((n) => `icons/${n}`);
  const manifest = {
    id: './', name: 'Ink Parlour', short_name: 'Ink Parlour',
    description: 'A tattoo salon in your pocket: check your customers, stencil, tattoo and colour their designs.',
    start_url: './', scope: './', display: 'standalone', orientation: 'portrait',
    theme_color: THEME, background_color: THEME, categories: ['games', 'entertainment'],
    icons: icons.map((icon) => ({
      src: hashed(icon), sizes: `${/(\d+)\.png$/.exec(icon)[1]}x${/(\d+)\.png$/.exec(icon)[1]}`, type: 'image/png',
      purpose: icon.includes('maskable') ? 'maskable' : 'any',
    })),
  };
  fs.writeFileSync(path.join(outDir, 'manifest.webmanifest'), JSON.stringify(manifest, null, 2) + '\n');

  const build = {
    label,
    wasm: { url: hashed('inkparlour.wasm'), size: size('inkparlour.wasm') },
    assets: { url: hashed('assets.pack'), size: size('assets.pack') },
    sounds: {
      url: hashed('soundgen.wasm'), size: size('soundgen.wasm'),
      names: fs.readdirSync(soundsDir).filter((n) => n.endsWith('.wav')).map((n) => n.slice(0, -4)).sort(),
    },
  };
  let page = relink(fs.readFileSync(path.join(stageDir, 'index.html'), 'utf8'), '.');
  page = page.replace('<script type="application/json" id="build">{}</script>',
    `<script type="application/json" id="build">${JSON.stringify(build)}</script>`);
  fs.writeFileSync(path.join(outDir, 'index.html'), page);

  const files = ['./', 'manifest.webmanifest', ...[...written.values()].sort()];
  const version = hashOf(page + JSON.stringify(manifest));
  const worker = fs.readFileSync(path.join(stageDir, 'sw.js'), 'utf8')
    .replace("'@VERSION@'", `'${version}'`).replace('/*@FILES@*/[]', JSON.stringify(files));
  fs.writeFileSync(path.join(outDir, 'sw.js'), worker);

  // What earlier builds left.
  const kept = new Set(written.values());
  for (const folder of ['.', 'host', 'icons']) {
    const dir = path.join(outDir, folder);
    if (!fs.existsSync(dir)) continue;
    for (const name of fs.readdirSync(dir)) {
      const relative = path.posix.join(folder, name).replace(/^\.\//, '');
      if (HASHED.test(name) && !kept.has(relative)) fs.rmSync(path.join(dir, name));
    }
  }
  return { version, files, build };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [stageDir, outDir, soundsDir, flag, label] = process.argv.slice(2);
  if (!stageDir || !outDir || !soundsDir || (flag && flag !== '--label')) {
    console.error('usage: node stamp.mjs STAGE_DIR OUT_DIR SOUNDS_DIR [--label TEXT]');
    process.exit(2);
  }
  fs.mkdirSync(outDir, { recursive: true });
  const { version, files } = stamp(stageDir, outDir, soundsDir, label);
  console.log(`page version ${version}: ${files.length} files`);
}
