// Writes manifest.json beside the page: the byte sizes the loading bar counts towards.
//   node manifest.mjs PAGE_DIR
import fs from 'node:fs';
import path from 'node:path';

const dir = process.argv[2];
const size = (name) => fs.statSync(path.join(dir, name)).size;
fs.writeFileSync(path.join(dir, 'manifest.json'),
  JSON.stringify({ wasm: size('inkparlour.wasm'), assets: size('assets.pack') }) + '\n');
