// Packs the asset folder into one file for the page to download with a progress bar:
// a little-endian u32 with the index's length, the index as JSON ([[path, size], ...]),
// then the files' bytes one after another in index order.
//   node pack-assets.mjs ASSET_DIR OUT_FILE
import fs from 'node:fs';
import path from 'node:path';

const [dir, out] = process.argv.slice(2);
if (!dir || !out) {
  console.error('usage: node pack-assets.mjs ASSET_DIR OUT_FILE');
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

const files = walk(dir);
const index = files.map((f) => [path.relative(dir, f).split(path.sep).join('/'), fs.statSync(f).size]);
const head = Buffer.from(JSON.stringify(index));
const length = Buffer.alloc(4);
length.writeUInt32LE(head.length);
fs.writeFileSync(out, Buffer.concat([length, head, ...files.map((f) => fs.readFileSync(f))]));
