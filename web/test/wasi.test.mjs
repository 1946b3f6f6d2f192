// The page's WASI layer: its files in memory and the folder it keeps in the browser's
// storage (Maps stand in for IndexedDB and localStorage). Run with node --test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Wasi } from '../page/host/Wasi.js';
import { StoredFolder } from '../page/host/StoredFolder.js';

class FakeStorage {
  constructor() { this.items = new Map(); }
  get length() { return this.items.size; }
  key(i) { return [...this.items.keys()][i]; }
  getItem(k) { return this.items.get(k) ?? null; }
  setItem(k, v) { this.items.set(k, String(v)); }
  removeItem(k) { this.items.delete(k); }
}

// The database as IdbFiles offers it, in memory, with the browser's quota rule: what a
// transaction stores must fit beside what is there before it. `refuse` fails every write.
const size = (value) => value?.length ?? 1;
class FakeDb {
  constructor(room = Infinity) {
    this.stores = { files: new Map(), aside: new Map(), reserve: new Map(), meta: new Map() };
    this.room = room;
    this.refuse = false;
  }
  async readAll() {
    return { files: [...this.stores.files], reserve: [...this.stores.reserve.keys()],
      migrated: Boolean(this.stores.meta.get('migrated')) };
  }
  async apply(ops) {
    const used = Object.values(this.stores).reduce((n, m) => n + [...m.values()].reduce((k, v) => k + size(v), 0), 0);
    const adding = ops.reduce((n, [, op, , value]) => n + (op === 'put' ? size(value) : 0), 0);
    if (this.refuse || used + adding > this.room) throw new Error('QuotaExceededError');
    for (const [store, op, key, value] of ops) {
      if (op === 'put') this.stores[store].set(key, value);
      else this.stores[store].delete(key);
    }
  }
}
const manager = { persist: async () => true };
async function folder(db, { legacy = new FakeStorage() } = {}) {
  const f = new StoredFolder({ db, legacy, legacyPrefix: 't:', manager });
  await f.load();
  return f;
}
const settle = () => new Promise((r) => setTimeout(r, 20));
const warnings = async (action) => {
  const seen = [];
  const real = console.warn;
  console.warn = (line) => seen.push(line);
  try {
    await action();
  } finally {
    console.warn = real;
  }
  return seen;
};

const CREAT = 1, TRUNC = 8;
const E_EXIST = 20, E_NOSPC = 51;
const SCRATCH = 1024;

// A WASI layer on a fresh memory, with helpers that call it as the module would.
function layer(stored) {
  const wasi = new Wasi({ stored });
  wasi.memory = new WebAssembly.Memory({ initial: 8 });
  const calls = wasi.imports();
  const put = (text, at = SCRATCH) => {
    const bytes = new TextEncoder().encode(text);
    wasi.bytes().set(bytes, at);
    return [at, bytes.length];
  };
  const u32 = (at) => wasi.view().getUint32(at, true);
  return {
    wasi,
    calls,
    open(path, oflags = 0) {
      const [p, n] = put(path);
      const errno = calls.path_open(3, 0, p, n, oflags, 0n, 0n, 0, 0);
      return errno === 0 ? u32(0) : -errno;
    },
    write(fd, text) {
      const [p, n] = put(text, 2048);
      wasi.view().setUint32(16, p, true);
      wasi.view().setUint32(20, n, true);
      assert.equal(calls.fd_write(fd, 16, 1, 24), 0);
    },
    read(fd, max = 64) {
      wasi.view().setUint32(16, 4096, true);
      wasi.view().setUint32(20, max, true);
      assert.equal(calls.fd_read(fd, 16, 1, 24), 0);
      return new TextDecoder().decode(wasi.bytes().subarray(4096, 4096 + u32(24)));
    },
    path(path, at = SCRATCH) { return put(path, at); },
  };
}
const stored = (db, name) => db.stores.files.has(name) ? Buffer.from(db.stores.files.get(name)).toString() : null;

test('a synced or closed file in the kept folder is in storage, and a new page reads it back', async () => {
  const storage = new FakeDb();
  const a = layer(await folder(storage));
  const fd = a.open('/data/settings.db', CREAT);
  a.write(fd, 'first');
  assert.equal(stored(storage, 'settings.db'), null, 'nothing is stored before a sync');
  assert.equal(a.calls.fd_sync(fd), 0);
  assert.equal(stored(storage, 'settings.db'), 'first');
  a.write(fd, ' second');
  assert.equal(a.calls.fd_close(fd), 0);
  assert.equal(stored(storage, 'settings.db'), 'first second');

  await settle();
  const b = layer(await folder(storage));
  assert.equal(b.read(b.open('/data/settings.db')), 'first second');
});

test('renames, links and removals in the kept folder follow in storage; other folders never reach it', async () => {
  const storage = new FakeDb();
  const a = layer(await folder(storage));
  a.wasi.mkdirs('shots');
  for (const name of ['/data/settings.db', '/data/settings.db-journal', '/shots/1.png']) {
    const fd = a.open(name, CREAT);
    a.write(fd, name);
    a.calls.fd_close(fd);
  }
  await settle();
  assert.deepEqual([...storage.stores.files.keys()].sort(), ['settings.db', 'settings.db-journal']);
  const [p1, n1] = a.path('/data/settings.db');
  const [p2, n2] = a.path('/data/settings.db.corrupt-1', 1200);
  assert.equal(a.calls.path_rename(3, p1, n1, 3, p2, n2), 0);
  const [p3, n3] = a.path('/data/settings.db-journal');
  assert.equal(a.calls.path_unlink_file(3, p3, n3), 0);
  const [p4, n4] = a.path('/data/copy', 1300);
  assert.equal(a.calls.path_link(3, 0, p2, n2, 3, p4, n4), 0);
  assert.equal(a.calls.path_link(3, 0, p2, n2, 3, p4, n4), E_EXIST, 'a link never replaces a file');
  await settle();
  assert.deepEqual([...storage.stores.files.keys()].sort(), ['copy', 'settings.db.corrupt-1']);
  assert.equal(stored(storage, 'settings.db.corrupt-1'), '/data/settings.db');
  assert.equal(stored(storage, 'copy'), '/data/settings.db');
});

test('localStorage moves over once; an entry that cannot be read is set aside with one warning', async () => {
  const legacy = new FakeStorage();
  legacy.setItem('t:settings.db', Buffer.from('the old store').toString('base64'));
  legacy.setItem('t:pictures/tattoo-001.png', 'not base64 at all!');
  legacy.setItem('other', 'not ours');
  const db = new FakeDb();
  db.stores.files.set('damaged', 'a string where bytes belong');
  let a;
  const said = await warnings(async () => { a = layer(await folder(db, { legacy })); });
  assert.equal(said.length, 1);
  assert.match(said[0], /Set aside 2 stored file\(s\).*damaged.*pictures\/tattoo-001\.png/);
  assert.equal(a.read(a.open('/data/settings.db')), 'the old store');
  assert.equal(a.open('/data/damaged'), -44, 'the game starts without it');
  assert.deepEqual([...legacy.items.keys()], ['other'], 'the moved keys are gone from localStorage');
  assert.deepEqual([...db.stores.aside.keys()].map((k) => k.replace(/-\d+T?\d*Z?$/, '')).sort(),
    ['damaged.unreadable', 'pictures/tattoo-001.png.unreadable']);
  assert.equal(stored(db, 'settings.db'), 'the old store');

  // An older page writing localStorage again is not moved a second time.
  legacy.setItem('t:settings.db', Buffer.from('stale').toString('base64'));
  const b = layer(await folder(db, { legacy }));
  assert.equal(b.read(b.open('/data/settings.db')), 'the old store');
});

test('a tab closed before the database finished its writes loses none of the small files; the next visit finishes them',
  async () => {
    const legacy = new FakeStorage();
    const db = new FakeDb();
    const a = layer(await folder(db, { legacy }));
    for (const [name, text] of [['/data/old', 'to be removed'], ['/data/settings.db', 'start 1']]) {
      const fd = a.open(name, CREAT);
      a.write(fd, text);
      a.calls.fd_close(fd);
    }
    await settle();
    assert.equal(legacy.length, 0, 'what the database holds is not kept twice');

    // From now on the database takes writes and never says they are done: the tab is closing.
    db.apply = () => new Promise(() => {});
    const store = a.open('/data/settings.db', TRUNC);
    a.write(store, 'start 2');
    a.calls.fd_close(store);
    const picture = a.open('/data/picture.png', CREAT);
    a.write(picture, 'p'.repeat(100 * 1024));
    a.calls.fd_close(picture);
    const [p, n] = a.path('/data/old');
    assert.equal(a.calls.path_unlink_file(3, p, n), 0);
    delete db.apply;

    const b = layer(await folder(db, { legacy }));
    assert.equal(b.read(b.open('/data/settings.db')), 'start 2');
    assert.equal(b.open('/data/old'), -44, 'the removal is finished too');
    assert.equal(b.open('/data/picture.png'), -44, 'a picture is not copied aside: it is lost with the tab');
    assert.equal(stored(db, 'settings.db'), 'start 2');
    assert.equal(legacy.length, 0, 'and the copies are gone once the database has them');
  });

test('the copy kept until the database has a file carries every byte of it', async () => {
  const legacy = new FakeStorage();
  const db = new FakeDb();
  const a = await folder(db, { legacy });
  db.apply = () => new Promise(() => {});  // the tab closes before the database has any of them
  // Every length modulo 3 (base64's padding), every byte value, and one of a picture's size.
  const files = [0, 1, 2, 3, 4, 5, 256, 50 * 1024 + 1].map((length, k) =>
    [`f${k}`, Uint8Array.from({ length }, (_, i) => (i * 131 + k * 7) & 255)]);
  for (const [name, bytes] of files) assert.ok(a.write(name, bytes));
  delete db.apply;
  const b = await folder(db, { legacy });
  const read = new Map(b.entries());
  for (const [name, bytes] of files) assert.deepEqual(read.get(name), bytes, `${name} of ${bytes.length} bytes`);
  assert.equal(legacy.length, 0);
});

test('on a full storage a write the reserve does not cover fails with no space; one refused later stops the writes after it',
  async () => {
    const chunk = 64 * 1024;
    const db = new FakeDb(5 * chunk);  // room for the files and a reserve of a few chunks
    const a = layer(await folder(db));
    const picture = a.open('/data/picture', CREAT);
    a.write(picture, 'p'.repeat(60 * 1024));
    assert.equal(a.calls.fd_sync(picture), 0, 'the reserve makes room for it');
    await settle();
    assert.equal(stored(db, 'picture')?.length, 60 * 1024);
    const big = a.open('/data/big', CREAT);
    a.write(big, 'b'.repeat(200 * 1024));
    assert.equal(a.calls.fd_sync(big), E_NOSPC, 'no room: the sync fails');
    assert.equal(a.calls.fd_close(big), E_NOSPC, 'and so does the close');
    await settle();
    assert.equal(stored(db, 'big'), null);

    const small = a.open('/data/small', CREAT);
    a.write(small, 'fits');
    assert.equal(a.calls.fd_sync(small), 0);
    await settle();
    assert.equal(stored(db, 'small'), 'fits');
    db.refuse = true;
    a.write(small, ' later');
    const said = await warnings(async () => {
      assert.equal(a.calls.fd_sync(small), 0, 'the browser says no only afterwards');
      await settle();
    });
    assert.equal(said.length, 1);
    a.write(small, '!');
    assert.equal(a.calls.fd_close(small), E_NOSPC, 'every later write fails');
    const [p, n] = a.path('/data/small');
    const [p2, n2] = a.path('/data/moved', 1200);
    assert.equal(a.calls.path_rename(3, p, n, 3, p2, n2), E_NOSPC);
    assert.equal(a.open('/data/small') > 0, true, 'a refused rename leaves the file where it was');
  });

test('files read, seek, truncate and refuse what is not there', async () => {
  const a = layer(await folder(new FakeDb()));
  assert.equal(a.open('/data/missing'), -44, 'no such file');
  assert.equal(a.open('/data/x/y', CREAT), -44, 'no such folder');
  const fd = a.open('/data/f', CREAT);
  a.write(fd, 'abcdef');
  assert.equal(a.calls.fd_seek(fd, 2n, 0, 8), 0);
  assert.equal(a.read(fd, 3), 'cde');
  assert.equal(a.calls.fd_filestat_set_size(fd, 2n), 0);
  assert.equal(a.calls.fd_seek(fd, 0n, 0, 8), 0);
  assert.equal(a.read(fd), 'ab');
  assert.equal(a.read(a.open('/data/f', TRUNC)), '', 'opened truncated');
  assert.equal(a.open('/../../data/f') > 0, true, '.. stops at the root');
});
