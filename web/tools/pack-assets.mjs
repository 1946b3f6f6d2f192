// Packs the asset folder into one file for the page to download with a progress bar:
// a little-endian u32 with the index's length, the index as JSON ([[path, size], ...]),
// then the files' bytes one after another in index order.
//   node pack-assets.mjs ASSET_DIR OUT_FILE [--leave-out FOLDER]... [--recompress CACHE_DIR OPTIPNG]
// --leave-out skips a top folder (the page makes the sounds itself). --recompress packs
// each picture recompressed by optipng: the same pixels in fewer bytes. The results are
// kept in CACHE_DIR under the hash of the original, so a rebuild redoes only new art.
import { execFile } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { promisify } from 'node:util';

const args = process.argv.slice(2);
const [dir, out] = args;
const leftOut = new Set();
let cacheDir = null, optipng = null, bad = false;
for (let i = 2; i < args.length; ++i) {
  if (args[i] === '--leave-out') leftOut.add(args[++i]);
  else if (args[i] === '--recompress') [cacheDir, optipng] = [args[++i], args[++i]];
  else bad = true;
}
if (bad || !dir || !out || (cacheDir && !optipng)) {
  console.error('usage: node pack-assets.mjs ASSET_DIR OUT_FILE [--leave-out FOLDER]... [--recompress CACHE_DIR OPTIPNG]');
  process.exit(2);
}

function walk(folder) {
  return fs.readdirSync(folder, { withFileTypes: true })
    .sort((a, b) => a.name.localeCompare(b.name))
    .flatMap((entry) => {
      const full = path.join(folder, entry.name);
      return entry.isDirectory() ? walk(full) : entry.isFile() ? [full] : [];
    });
}

// The recompressed copy of one picture (made once per original). Two pictures with the same
// bytes may be recompressed at once, so each run writes a temporary file of its own.
let partsStarted = 0;
async function recompressed(file) {
  const bytes = fs.readFileSync(file);
  const cached = path.join(cacheDir, crypto.createHash('sha256').update(bytes).digest('hex') + '.png');
  if (!fs.existsSync(cached)) {
    const part = `${cached}.${process.pid}-${partsStarted++}.part`;
    // -o2: optipng's default trials; -strip all: no text or time chunks (the game reads none).
    await promisify(execFile)(optipng, ['-quiet', '-o2', '-strip', 'all', '-out', part, file]);
    fs.renameSync(part, cached);
  }
  const smaller = fs.readFileSync(cached);
  return smaller.length < bytes.length ? smaller : bytes;
}

// Runs `work` on every item, a few at a time.
async function inParallel(items, work) {
  const results = new Array(items.length);
  let next = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      results[i] = await work(items[i]);
    }
  };
  await Promise.all(Array.from({ length: Math.min(os.availableParallelism(), 8) }, worker));
  return results;
}

const files = walk(dir).filter((f) => !leftOut.has(path.relative(dir, f).split(path.sep)[0]));
if (cacheDir) fs.mkdirSync(cacheDir, { recursive: true });
const contents = await inParallel(files, (f) =>
  cacheDir && f.endsWith('.png') ? recompressed(f) : fs.readFileSync(f));
const index = files.map((f, i) => [path.relative(dir, f).split(path.sep).join('/'), contents[i].length]);
const head = Buffer.from(JSON.stringify(index));
const length = Buffer.alloc(4);
length.writeUInt32LE(head.length);
fs.writeFileSync(out, Buffer.concat([length, head, ...contents]));
