// What makes the page feel like an installed app: the service worker that keeps the game
// for playing offline, the whole screen at the first touch (in a browser tab; an installed
// app has it already), and the screen kept awake while the game is in front.

// The service worker is registered once the game's own downloads are done, so that its
// copies come from the browser's cache instead of a second download.
export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn(`Offline play is not available: ${e}`));
}

function installed() {
  return matchMedia('(display-mode: standalone), (display-mode: fullscreen)').matches || navigator.standalone === true;
}

// At the first touch in a browser tab, the page takes the whole screen (browsers grant it
// only during a touch or a click). Leaving it (the back gesture) keeps the tab as it is.
export function fullScreenAtFirstTouch(element) {
  if (installed() || !document.fullscreenEnabled) return;
  const once = () => {
    window.removeEventListener('pointerdown', once, true);
    element.requestFullscreen?.({ navigationUI: 'hide' }).catch(() => {});
  };
  window.addEventListener('pointerdown', once, true);
}

// Holds a screen wake lock while the page is visible; the browser lets it go when the page
// is hidden, so it is asked for again on coming back. Gives what became of it: 'held',
// 'refused', 'asking' or 'unsupported'.
export function keepAwake() {
  if (!navigator.wakeLock) return () => 'unsupported';
  let lock = null, state = 'asking';
  const take = () => {
    if (document.visibilityState !== 'visible' || (lock && !lock.released)) return;
    navigator.wakeLock.request('screen').then((l) => {
      lock = l;
      state = 'held';
    }).catch(() => { state = lock ? state : 'refused'; });
  };
  document.addEventListener('visibilitychange', take);
  // Some browsers grant it only after a touch.
  window.addEventListener('pointerdown', take, true);
  take();
  return () => (lock && !lock.released ? 'held' : state);
}
