// The page's side of the module's picture worker: the module hands over a PNG file's bytes
// under a ticket, PictureWorker.js decodes it on a thread of its own, and the module copies
// the pixels in, a band at the start of each later frame (ink_pixels_* in WebImports.h). Without a
// worker, or once it failed, the module decodes its pictures itself.
export class PictureDecoder {
  // `check`: the module also decodes each picture itself and says whether the pixels agree.
  // `startWorker`: makes the worker (tests hand in their own).
  constructor({ check = false, startWorker = () => new Worker(new URL('./PictureWorker.js', import.meta.url)) } = {}) {
    this.memory = null;
    this.check = check;
    this.asked = new Set();    // tickets on their way
    this.forgotten = new Set();  // tickets whose pixels are dropped when they come
    this.made = new Map();     // ticket -> pixels, or null when the worker could not make them
    try {
      this.worker = startWorker();
    } catch (error) {
      this.fail(error.message);
    }
    if (!this.worker) return;
    this.worker.onmessage = ({ data: { ticket, pixels, error } }) => {
      if (!this.asked.delete(ticket)) return;
      if (error) this.fail(error);
      if (!this.forgotten.delete(ticket)) this.made.set(ticket, pixels ?? null);
    };
    this.worker.onerror = (event) => {
      event.preventDefault();
      this.fail(event.message || 'its script did not load');
    };
  }

  // Whether pictures are on their way: a fixed-step run waits for them before its next frame.
  get busy() { return this.asked.size > 0; }

  // Every picture still on its way is the module's to decode, and so are the next ones.
  fail(why) {
    if (this.worker === null) return;
    console.warn(`The page's picture decoder stopped (${why}): the game decodes its pictures itself`);
    this.worker?.terminate();
    this.worker = null;
    for (const ticket of this.asked) if (!this.forgotten.delete(ticket)) this.made.set(ticket, null);
    this.asked.clear();
  }

  imports() {
    return {
      pixels_request: (ticket, ptr, len) => {
        if (!this.worker) return 0;
        const png = new Uint8Array(this.memory.buffer, ptr, len).slice();
        this.worker.postMessage({ ticket, png }, [png.buffer]);
        this.asked.add(ticket);
        return 1;
      },
      pixels_arrived: (ticket) => (this.made.has(ticket) ? (this.made.get(ticket) ? 1 : -1) : 0),
      // A band of the ticket's pixels, so that a big picture comes in over several frames.
      pixels_copy: (ticket, ptr, offset, len, total) => {
        const pixels = this.made.get(ticket);
        if (!pixels || pixels.length !== total || offset < 0 || len < 0 || offset + len > total) return 0;
        new Uint8Array(this.memory.buffer, ptr, len).set(pixels.subarray(offset, offset + len));
        return 1;
      },
      pixels_forget: (ticket) => {
        this.made.delete(ticket);
        if (this.asked.has(ticket)) this.forgotten.add(ticket);
      },
      pixels_check: () => (this.check ? 1 : 0),
    };
  }
}
