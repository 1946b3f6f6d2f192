// Reads the packed assets (see web/tools/pack-assets.mjs): [path, bytes] for each file.
export function unpackAssets(buffer) {
  const view = new DataView(buffer);
  const headLength = view.getUint32(0, true);
  const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, headLength)));
  let at = 4 + headLength;
  return index.map(([path, size]) => {
    const bytes = new Uint8Array(buffer, at, size);
    at += size;
    return [path, bytes];
  });
}
