// Draws the app's home-screen icons from the game's art: the logo over a square of the
// home screen's salon, at 192 and 512 px. The maskable ones keep the logo inside the
// middle circle every launcher's mask leaves whole (80 % of the side).
//   node icons.mjs ASSET_SOURCE_DIR OUT_DIR RSVG_CONVERT
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [assets, outDir, rsvg] = process.argv.slice(2);
if (!assets || !outDir || !rsvg) {
  console.error('usage: node icons.mjs ASSET_SOURCE_DIR OUT_DIR RSVG_CONVERT');
  process.exit(2);
}

// One picture's drawing as a nested <svg> placed at x, y, w × h, its ids made its own.
function nested(file, prefix, place) {
  const text = fs.readFileSync(path.join(assets, file), 'utf8');
  const open = /<svg\b[^>]*>/.exec(text);
  const viewBox = /viewBox="([^"]+)"/.exec(open[0])[1];
  const body = text.slice(open.index + open[0].length, text.lastIndexOf('</svg>'))
    .replace(/\bid="([^"]+)"/g, `id="${prefix}$1"`)
    .replace(/(href="#|url\(#)([^")]+)/g, `$1${prefix}$2`);
  return `<svg x="${place.x}" y="${place.y}" width="${place.w}" height="${place.h}" viewBox="${place.viewBox || viewBox}"` +
    ` preserveAspectRatio="xMidYMid ${place.slice ? 'slice' : 'meet'}">${body}</svg>`;
}

// Side 512; the logo (560 × 300) `logoWidth` wide in the middle.
function icon(logoWidth) {
  const logoHeight = (logoWidth * 300) / 560;
  return '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">' +
    // The wall, the bunting and the chair's top: the home screen's upper middle.
    nested('ui/home_background.svg', 'bg-', { x: 0, y: 0, w: 512, h: 512, viewBox: '0 140 720 720', slice: true }) +
    nested('boot/logo.svg', 'logo-', { x: (512 - logoWidth) / 2, y: (512 - logoHeight) / 2, w: logoWidth, h: logoHeight }) +
    '</svg>';
}

fs.mkdirSync(outDir, { recursive: true });
for (const [name, svg] of [['icon', icon(480)], ['maskable', icon(340)]]) {
  const source = path.join(outDir, `${name}.svg`);
  fs.writeFileSync(source, svg);
  for (const side of [192, 512])
    execFileSync(rsvg, ['--format=png', `--width=${side}`, `--height=${side}`,
      `--output=${path.join(outDir, `${name}-${side}.png`)}`, source]);
}
