// The app's service worker: keeps one version of the game (the page and every file it
// names) in one cache and serves it from there, so the game starts with no network.
// A new version (a new sw.js: the build writes the version and its files in) is cached
// beside the old one while that one plays, and takes over once no page of the old one is
// open: at the next start. Every file but the page and the app manifest is named by its
// content's hash, and a version's page names only that version's files, so a page never
// mixes two versions.
const VERSION = '@VERSION@';
const FILES = /*@FILES@*/[];
const CACHE = `inkparlour-${VERSION}`;
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((file) =>
    // A hashed file never changes, the browser's copy serves; the page asks the server.
    new Request(file, { cache: HASHED.test(file) ? 'default' : 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('inkparlour-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page at any of its addresses (its options in the query) is the one kept.
    const path = new URL(request.url).pathname, root = new URL(self.registration.scope).pathname;
    const page = request.mode === 'navigate' && (path === root || path === `${root}index.html`);
    const kept = page ? await cache.match('./') : await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});
