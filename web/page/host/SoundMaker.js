// Makes the game's sounds in the page: the sound module (the desktop build's recipes,
// built for the browser) writes every clip as a WAV file into a folder in memory, in a
// fraction of the time their 3 MB would take to download.
import { Wasi } from './Wasi.js';

class Finished {
  constructor(code) { this.code = code; }
}

// [path, bytes] for each clip: sounds/<Name>.wav. `names` must be the recipes' list.
export async function makeSounds(moduleBytes, names) {
  const wasi = new Wasi({ args: ['/sounds', ...names] });
  const calls = wasi.imports();
  calls.proc_exit = (code) => { throw new Finished(code); };
  const { instance } = await WebAssembly.instantiate(moduleBytes, { wasi_snapshot_preview1: calls });
  wasi.memory = instance.exports.memory;
  let code = 0;
  try {
    instance.exports._start();
  } catch (e) {
    if (!(e instanceof Finished)) throw e;
    code = e.code;
  }
  if (code !== 0) throw new Error(`the sounds could not be made (${code}, see the console)`);
  return names.map((name) => {
    const path = `sounds/${name}.wav`;
    const file = wasi.nodeAt(path);
    if (!file) throw new Error(`the sound ${name} was not made`);
    return [path, file.bytes()];
  });
}
