// The page's WASI layer: its files in memory and the folder it keeps in the browser's
// storage (a Map stands in for localStorage). Run with node --test.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { Wasi, StoredFolder } from '../page/host/Wasi.js';

class FakeStorage {
  constructor() { this.items = new Map(); }
  get length() { return this.items.size; }
  key(i) { return [...this.items.keys()][i]; }
  getItem(k) { return this.items.get(k) ?? null; }
  setItem(k, v) { this.items.set(k, String(v)); }
  removeItem(k) { this.items.delete(k); }
}

const CREAT = 1, TRUNC = 8;
const SCRATCH = 1024;

// A WASI layer on a fresh memory, with helpers that call it as the module would.
function layer(storage) {
  const wasi = new Wasi({ stored: new StoredFolder('t:', storage) });
  wasi.memory = new WebAssembly.Memory({ initial: 1 });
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
    path(path) { return put(path); },
  };
}
const stored = (storage, name) => storage.getItem(`t:${name}`) && Buffer.from(storage.getItem(`t:${name}`), 'base64').toString();

test('a synced or closed file in the kept folder is in storage, and a new page reads it back', () => {
  const storage = new FakeStorage();
  const a = layer(storage);
  const fd = a.open('/data/settings.db', CREAT);
  a.write(fd, 'first');
  assert.equal(stored(storage, 'settings.db'), null, 'nothing is stored before a sync');
  assert.equal(a.calls.fd_sync(fd), 0);
  assert.equal(stored(storage, 'settings.db'), 'first');
  a.write(fd, ' second');
  assert.equal(a.calls.fd_close(fd), 0);
  assert.equal(stored(storage, 'settings.db'), 'first second');

  const b = layer(storage);
  assert.equal(b.read(b.open('/data/settings.db')), 'first second');
});

test('renames and removals in the kept folder follow in storage; other folders never reach it', () => {
  const storage = new FakeStorage();
  const a = layer(storage);
  a.wasi.mkdirs('shots');
  for (const name of ['/data/settings.db', '/data/settings.db-journal', '/shots/1.png']) {
    const fd = a.open(name, CREAT);
    a.write(fd, name);
    a.calls.fd_close(fd);
  }
  assert.deepEqual([...storage.items.keys()].sort(), ['t:settings.db', 't:settings.db-journal']);
  const [p1, n1] = a.path('/data/settings.db');
  const [p2, n2] = a.path('/data/settings.db.corrupt-1', 1200);
  assert.equal(a.calls.path_rename(3, p1, n1, 3, p2, n2), 0);
  const [p3, n3] = a.path('/data/settings.db-journal');
  assert.equal(a.calls.path_unlink_file(3, p3, n3), 0);
  assert.deepEqual([...storage.items.keys()], ['t:settings.db.corrupt-1']);
  assert.equal(stored(storage, 'settings.db.corrupt-1'), '/data/settings.db');
});

test('files read, seek, truncate and refuse what is not there', () => {
  const a = layer(new FakeStorage());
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
