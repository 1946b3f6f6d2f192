// The player's side of the page for the game: touches and the mouse on the canvas (each
// touch its own pointer), the back gesture (browser Back, Escape), focus and visibility.
const DOWN = 0, MOVE = 1, UP = 2;
const PAGE = { BACK: 0, FOCUS_LOST: 1, FOCUS_GAINED: 2, HIDDEN: 3, SHOWN: 4 };

export class PageInput {
  // `game`: the module's exports; `onFirstTouch`: called at every touch (sound unlocks on it);
  // `runNow`: runs a frame at once, so that the game hears of leaving before the page stops
  // drawing frames (a hidden page gets none; a closing one never another).
  constructor(canvas, game, onFirstTouch, runNow) {
    this.canvas = canvas;
    this.game = game;
    this.pointers = new Map();  // browser pointer id -> the game's (0 for the first down)
    this.bEnded = false;
    const at = (e) => {
      const box = canvas.getBoundingClientRect();
      const x = ((e.clientX - box.left) * canvas.width) / box.width;
      const y = canvas.height - ((e.clientY - box.top) * canvas.height) / box.height;
      return [x, y];
    };
    const free = () => {
      for (let id = 0; ; ++id) if (![...this.pointers.values()].includes(id)) return id;
    };
    canvas.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      onFirstTouch();
      if (this.pointers.has(e.pointerId)) return;
      const id = free();
      this.pointers.set(e.pointerId, id);
      canvas.setPointerCapture?.(e.pointerId);
      game.ink_pointer(DOWN, id, ...at(e));
    });
    canvas.addEventListener('pointermove', (e) => {
      const id = this.pointers.get(e.pointerId);
      if (id === undefined) return;
      e.preventDefault();
      game.ink_pointer(MOVE, id, ...at(e));
    });
    const up = (e) => {
      const id = this.pointers.get(e.pointerId);
      if (id === undefined) return;
      this.pointers.delete(e.pointerId);
      game.ink_pointer(UP, id, ...at(e));
    };
    canvas.addEventListener('pointerup', up);
    canvas.addEventListener('pointercancel', up);
    // No long-press menu, no double-tap zoom, no pinch on the game.
    for (const type of ['contextmenu', 'touchstart', 'touchmove', 'gesturestart'])
      canvas.addEventListener(type, (e) => e.preventDefault(), { passive: false });

    // Back: one history entry of our own stands in front of the page; going back from it
    // is the game's back gesture, and the entry is put back for the next time.
    // Once the game has ended (see end()), Back is the browser's own again.
    history.pushState({ ink: true }, '');
    window.addEventListener('popstate', () => {
      if (this.bEnded) return;
      game.ink_page_event(PAGE.BACK);
      history.pushState({ ink: true }, '');
    });
    window.addEventListener('keydown', (e) => {
      onFirstTouch();
      if (e.key === 'Escape') {
        e.preventDefault();
        game.ink_page_event(PAGE.BACK);
      }
    });
    // Leaving: the game saves on the spot, as when sent to the background.
    const leave = (what) => {
      if (this.bEnded) return;
      game.ink_page_event(what);
      runNow();
    };
    window.addEventListener('blur', () => leave(PAGE.FOCUS_LOST));
    window.addEventListener('focus', () => game.ink_page_event(PAGE.FOCUS_GAINED));
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') leave(PAGE.HIDDEN);
      else game.ink_page_event(PAGE.SHOWN);
    });
    window.addEventListener('pagehide', () => leave(PAGE.HIDDEN));
  }

  // The game is over: its events stop, and Back leaves the page.
  end() {
    this.bEnded = true;
  }
}
