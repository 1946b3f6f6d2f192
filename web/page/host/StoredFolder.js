// The game's data folder as the browser keeps it: each file as one binary entry of an
// IndexedDB database, read whole before the game starts, then written through as the game
// syncs, closes, renames or removes a file. Files kept by earlier versions of the page in
// localStorage (base64 text) move here once. An entry that cannot be read is set aside,
// never thrown away. Small files also wait in localStorage until the database has them.
//
// The game's file calls are synchronous and the database's are not, so the folder holds
// room in advance: a reserve of chunks of random bytes, taken while the browser grants
// them. A write first gives back enough chunks for its bytes, then stores them, then the
// reserve is taken up again. When the reserve could not be refilled (the storage is full),
// a write it does not cover is refused at once, and the game says it could not save. A
// write the browser refuses all the same is said once on the console, and every write
// after it is refused.

const kChunkBytes = 64 * 1024;
// 1 MB: several pictures and saves of the store between two refills.
const kReserveChunks = 16;
// What the database may count beyond a file's bytes.
const kCostFactor = 1.1;
// Small files (the store, progress) are also kept in localStorage from the moment they are
// written until the database says it has them: localStorage is written at once, so a tab
// closed while the database is still writing loses none of it, and the next visit finishes
// the write. Bigger files (pictures) would crowd its few megabytes.
const kPendingMaxBytes = 64 * 1024;

// The database: "files" (name → bytes), "aside" (entries that could not be read, under a
// name of their own), "reserve" (the chunks) and "meta" (whether localStorage was moved
// over).
const kStores = ['files', 'aside', 'reserve', 'meta'];

export class IdbFiles {
  static open(name, factory = globalThis.indexedDB) {
    return new Promise((resolve, reject) => {
      if (!factory) {
        reject(new Error('no IndexedDB in this browser'));
        return;
      }
      const request = factory.open(name, 1);
      request.onupgradeneeded = () => {
        for (const store of kStores) request.result.createObjectStore(store);
      };
      request.onsuccess = () => resolve(new IdbFiles(request.result));
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error('the database is held by an older page'));
    });
  }
  constructor(db) { this.db = db; }

  // { files: [[name, value]], reserve: [chunk keys], migrated }
  readAll() {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(['files', 'reserve', 'meta'], 'readonly');
      const files = [];
      let reserve = [];
      let migrated = false;
      tx.objectStore('files').openCursor().onsuccess = (event) => {
        const cursor = event.target.result;
        if (!cursor) return;
        files.push([cursor.key, cursor.value]);
        cursor.continue();
      };
      tx.objectStore('reserve').getAllKeys().onsuccess = (event) => { reserve = event.target.result; };
      tx.objectStore('meta').get('migrated').onsuccess = (event) => { migrated = Boolean(event.target.result); };
      tx.oncomplete = () => resolve({ files, reserve, migrated });
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error);
    });
  }

  // One transaction of [store, 'put' | 'delete', key, value]; settles when it is on disk.
  apply(ops) {
    return new Promise((resolve, reject) => {
      const tx = this.db.transaction(kStores, 'readwrite', { durability: 'strict' });
      for (const [store, op, key, value] of ops) {
        if (op === 'put') tx.objectStore(store).put(value, key);
        else tx.objectStore(store).delete(key);
      }
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
      tx.onabort = () => reject(tx.error ?? new Error('aborted'));
      // Hands the writes over now: a tab closed in the next moment still gets them.
      tx.commit?.();
    });
  }
}

const kBase64Digits = new TextEncoder().encode('ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/');
const kBase64Pad = 61;  // '='

// Standard base64 (what atob reads), written as bytes and decoded once: the pending copy is
// made in the frame that saves, where building a string of char codes cost most of it.
function toBase64(bytes) {
  const out = new Uint8Array(Math.ceil(bytes.length / 3) * 4);
  let at = 0;
  let i = 0;
  for (; i + 2 < bytes.length; i += 3) {
    const n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
    out[at++] = kBase64Digits[n >> 18];
    out[at++] = kBase64Digits[(n >> 12) & 63];
    out[at++] = kBase64Digits[(n >> 6) & 63];
    out[at++] = kBase64Digits[n & 63];
  }
  const left = bytes.length - i;
  if (left > 0) {
    const n = (bytes[i] << 16) | (left === 2 ? bytes[i + 1] << 8 : 0);
    out[at++] = kBase64Digits[n >> 18];
    out[at++] = kBase64Digits[(n >> 12) & 63];
    out[at++] = left === 2 ? kBase64Digits[(n >> 6) & 63] : kBase64Pad;
    out[at++] = kBase64Pad;
  }
  return new TextDecoder().decode(out);
}

function fromBase64(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}

function asBytes(value) {
  if (value instanceof Uint8Array) return value;
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  return null;
}

export class StoredFolder {
  // `db`: an IdbFiles (or null: nothing is kept); `legacy`: the localStorage that older
  // pages kept the folder in, under `legacyPrefix`; `manager`: navigator.storage.
  // `pendingPrefix`: where localStorage holds the writes still on their way to `db`.
  constructor({ db, legacy = null, legacyPrefix = '', pendingPrefix = 'inkparlour:pending/', manager = null }) {
    this.db = db;
    this.legacy = legacy;
    this.legacyPrefix = legacyPrefix;
    this.pendingPrefix = pendingPrefix;
    this.pendingCount = 0;  // numbers each write kept in localStorage
    this.manager = manager;
    this.files = new Map();
    this.reserve = [];  // keys of the chunks held
    this.nextChunk = 0;
    this.bRefilling = false;
    this.bStorageFull = false;
    this.bFailed = false;
    this.bAskedToPersist = false;
  }

  static async open({ dbName = 'inkparlour', legacyPrefix = 'inkparlour:data/' } = {}) {
    let db = null;
    try {
      db = await IdbFiles.open(dbName);
    } catch (e) {
      console.warn(`The browser's storage cannot be opened (${e?.message || e}); nothing can be saved on this visit`);
    }
    const folder = new StoredFolder({ db, legacy: globalThis.localStorage ?? null, legacyPrefix,
      manager: globalThis.navigator?.storage ?? null });
    await folder.load();
    return folder;
  }

  // Reads every entry; sets aside what cannot be read and moves localStorage over once.
  async load() {
    if (!this.db) return;
    let stored;
    try {
      stored = await this.db.readAll();
    } catch (e) {
      console.warn(`The browser's storage cannot be read (${e?.message || e}); starting without it`);
      this.db = null;
      return;
    }
    const stamp = new Date().toISOString().replace(/[-:.]/g, '');
    const ops = [];
    const setAside = [];
    const aside = (name, value, fromFiles) => {
      setAside.push(name);
      ops.push(['aside', 'put', `${name}.unreadable-${stamp}`, value]);
      if (fromFiles) ops.push(['files', 'delete', name]);
    };
    this.reserve = stored.reserve.filter((key) => Number.isInteger(key));
    this.nextChunk = Math.max(0, ...this.reserve) + 1;
    for (const [name, value] of stored.files) {
      const bytes = asBytes(value);
      if (bytes && typeof name === 'string') this.files.set(name, bytes);
      else aside(String(name), value, true);
    }
    const legacyKeys = this.storageKeys(this.legacyPrefix);
    if (!stored.migrated) {
      for (const key of legacyKeys) {
        const name = key.slice(this.legacyPrefix.length);
        const text = this.legacy.getItem(key);
        let bytes = null;
        try {
          bytes = fromBase64(text);
        } catch {
          aside(name, text, false);
          continue;
        }
        if (this.files.has(name)) continue;
        this.files.set(name, bytes);
        ops.push(['files', 'put', name, bytes]);
      }
      ops.push(['meta', 'put', 'migrated', true]);
    }
    // Writes a closed tab left on their way: newer than anything read above.
    const pendingKeys = this.storageKeys(this.pendingPrefix);
    for (const key of pendingKeys) {
      const name = key.slice(this.pendingPrefix.length);
      let bytes;
      try {
        const { data } = JSON.parse(this.legacy.getItem(key));
        bytes = data === null ? null : fromBase64(data);
      } catch {
        continue;  // not one of ours whole: what the database holds stands
      }
      if (bytes) {
        this.files.set(name, bytes);
        ops.push(['files', 'put', name, bytes]);
      } else {
        this.files.delete(name);
        ops.push(['files', 'delete', name]);
      }
    }
    if (setAside.length)
      console.warn(`Set aside ${setAside.length} stored file(s) that could not be read (${setAside.join(', ')}); ` +
        'the game starts without them');
    try {
      if (ops.length) await this.db.apply(ops);
      // Only once the database holds them: a tab closed in between moves them next time.
      for (const key of [...legacyKeys, ...pendingKeys]) this.legacy.removeItem(key);
    } catch (e) {
      console.warn(`The browser's storage cannot be written (${e?.message || e}); nothing is kept after this visit`);
      this.bFailed = true;
    }
    await this.refill();
  }

  storageKeys(prefix) {
    const keys = [];
    if (!this.legacy) return keys;
    try {
      for (let i = 0; i < this.legacy.length; ++i) {
        const key = this.legacy.key(i);
        if (key?.startsWith(prefix)) keys.push(key);
      }
    } catch {
      // localStorage turned off: nothing to move.
    }
    return keys;
  }

  // Takes chunks until the reserve is whole or the browser grants no more; a chunk at a
  // time, so that a nearly full storage still gives what it has.
  async refill() {
    if (this.bRefilling || !this.db || this.bFailed) return;
    this.bRefilling = true;
    while (this.reserve.length < kReserveChunks) {
      const key = this.nextChunk++;
      const chunk = crypto.getRandomValues(new Uint8Array(kChunkBytes));  // stored as it is
      try {
        await this.db.apply([['reserve', 'put', key, chunk]]);
      } catch {
        this.bStorageFull = true;
        break;
      }
      this.reserve.push(key);
    }
    if (this.reserve.length === kReserveChunks) this.bStorageFull = false;
    this.bRefilling = false;
  }

  // [[name, bytes]] of every file read at the start.
  entries() { return [...this.files]; }

  write(name, bytes) { return this.change([['files', 'put', name, bytes.slice()]], bytes.length); }
  remove(name) { return this.change([['files', 'delete', name]], 0); }
  rename(from, to, bytes) { return this.change([['files', 'delete', from], ['files', 'put', to, bytes.slice()]], bytes.length); }

  // Writes `ops`, which store `bytes` bytes; false when refused.
  change(ops, bytes) {
    if (!this.db) return false;  // nothing can be kept, as said at the start
    if (this.bFailed) return false;
    // The browser counts every byte a transaction stores against what is free before it:
    // the chunks go in a transaction of their own, which runs first.
    const needed = bytes > 0 ? Math.ceil((bytes * kCostFactor) / kChunkBytes) + 1 : 0;
    if (needed > this.reserve.length && this.bStorageFull) return false;
    const released = this.reserve.splice(0, Math.min(needed, this.reserve.length));
    for (const [, op, key, value] of ops) {
      if (op === 'put') this.files.set(key, value);
      else this.files.delete(key);
    }
    this.askToPersist();
    const refused = (e) => {
      if (!this.bFailed) console.warn(`The browser refused to store the game's files (${e?.message || e}); ` +
        'later saves are refused');
      this.bFailed = true;
    };
    const kept = this.keepPending(ops);
    if (released.length) this.db.apply(released.map((key) => ['reserve', 'delete', key])).catch(refused);
    this.db.apply(ops).then(() => {
      this.dropPending(kept);
      this.refill();
    }, (e) => {
      this.dropPending(kept);
      refused(e);
    });
    return true;
  }

  // Copies the small files of `ops` into localStorage; [[key, number]] of what it kept.
  keepPending(ops) {
    const kept = [];
    if (!this.legacy) return kept;
    for (const [store, op, name, value] of ops) {
      if (store !== 'files' || (op === 'put' && value.length > kPendingMaxBytes)) continue;
      const key = this.pendingPrefix + name;
      const number = ++this.pendingCount;
      try {
        this.legacy.setItem(key, JSON.stringify({ number, data: op === 'put' ? toBase64(value) : null }));
        kept.push([key, number]);
      } catch {
        // localStorage full or turned off: the database's write alone carries it, and an
        // older copy must not come back over it.
        try { this.legacy.removeItem(key); } catch { /* turned off: there is none */ }
      }
    }
    return kept;
  }

  // Forgets the copies the database now holds, unless a later write of the file replaced one.
  dropPending(kept) {
    for (const [key, number] of kept) {
      try {
        if (JSON.parse(this.legacy.getItem(key))?.number === number) this.legacy.removeItem(key);
      } catch {
        this.legacy.removeItem(key);
      }
    }
  }

  // Asks once, at the first save, that the browser keep the folder when space runs low.
  askToPersist() {
    if (this.bAskedToPersist) return;
    this.bAskedToPersist = true;
    this.manager?.persist?.().catch(() => {});
  }
}
