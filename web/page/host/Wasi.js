// The few WASI calls the game's module makes, served from folders in memory: the assets
// under /assets, the settings store and pictures under /data. Files under /data are written
// through to the browser's storage (a StoredFolder) whenever the game syncs, closes,
// renames, links or removes one, so a tab closed right after a save keeps it; a write the
// storage refuses fails the call with "no space". Standard output and error go to the
// console by lines.

const E = { SUCCESS: 0, ACCES: 2, BADF: 8, EXIST: 20, INVAL: 28, ISDIR: 31, NOENT: 44, NOSPC: 51, NOSYS: 52, NOTDIR: 54, NOTEMPTY: 55 };
const FILETYPE = { DIRECTORY: 3, REGULAR: 4, CHAR: 2 };
const OFLAGS = { CREAT: 1, DIRECTORY: 2, EXCL: 4, TRUNC: 8 };
const FDFLAGS_APPEND = 1;
const RIGHTS_ALL = 0x1fffffffn;

class Dir {
  constructor() { this.children = new Map(); }
}
class File {
  constructor(data = new Uint8Array(0)) { this.data = data; this.size = data.length; }
  bytes() { return this.data.subarray(0, this.size); }
  resize(size) {
    if (size > this.data.length) {
      const grown = new Uint8Array(Math.max(size, this.data.length * 2, 256));
      grown.set(this.data.subarray(0, this.size));
      this.data = grown;
    } else if (size < this.size) {
      this.data.fill(0, size, this.size);
    }
    this.size = size;
  }
}

export class Wasi {
  // `args`: the program's arguments after its name; `stored`: the folder kept in storage
  // (a name under the root, e.g. "data") and its StoredFolder (entries(), write(name,
  // bytes), remove(name), rename(from, to, bytes), each true when stored).
  constructor({ args = [], storedName = 'data', stored = null }) {
    this.args = ['inkparlour', ...args];
    this.root = new Dir();
    this.storedName = storedName;
    this.stored = stored;
    this.fds = new Map([[3, { node: this.root, path: '' }]]);
    this.nextFd = 4;
    this.lines = { 1: '', 2: '' };
    this.memory = null;
    this.mkdirs(storedName);
    if (stored) for (const [name, bytes] of stored.entries()) this.writeFile(`${storedName}/${name}`, bytes);
  }

  // Files the page puts in place before the game starts (the assets).
  writeFile(path, bytes) {
    const parts = path.split('/').filter(Boolean);
    const dir = this.mkdirs(parts.slice(0, -1).join('/'));
    dir.children.set(parts[parts.length - 1], new File(bytes));
  }
  mkdirs(path) {
    let dir = this.root;
    for (const part of path.split('/').filter(Boolean)) {
      if (!dir.children.has(part)) dir.children.set(part, new Dir());
      dir = dir.children.get(part);
    }
    return dir;
  }

  view() { return new DataView(this.memory.buffer); }
  bytes() { return new Uint8Array(this.memory.buffer); }
  text(ptr, len) { return new TextDecoder().decode(this.bytes().subarray(ptr, ptr + len)); }

  // The path's folder and name within it, from a folder descriptor; null when outside.
  resolve(fd, ptr, len) {
    const base = this.fds.get(fd);
    if (!base || !(base.node instanceof Dir)) return null;
    const parts = [...base.path.split('/'), ...this.text(ptr, len).split('/')].filter((p) => p && p !== '.');
    const stack = [];
    for (const part of parts) {
      if (part === '..') stack.pop();
      else stack.push(part);
    }
    let dir = this.root;
    for (const part of stack.slice(0, -1)) {
      dir = dir.children.get(part);
      if (!(dir instanceof Dir)) return { error: dir ? E.NOTDIR : E.NOENT };
    }
    return { dir, name: stack[stack.length - 1] ?? '', path: stack.join('/') };
  }
  lookup(where) {
    if (where.name === '') return this.root;
    return where.dir.children.get(where.name);
  }
  isStored(path) { return this.stored && path.startsWith(this.storedName + '/'); }
  nodeAt(path) {
    let node = this.root;
    for (const part of path.split('/').filter(Boolean)) {
      node = node instanceof Dir ? node.children.get(part) : undefined;
      if (!node) return undefined;
    }
    return node;
  }
  keyOf(path) { return path.slice(this.storedName.length + 1); }
  // Brings the stored copy of `path` up to date; false when the storage refused.
  persist(path) {
    if (!this.isStored(path)) return true;
    const node = this.nodeAt(path);
    if (node instanceof File) return this.stored.write(this.keyOf(path), node.bytes());
    if (node instanceof Dir) return true;
    return this.stored.remove(this.keyOf(path));
  }
  // A file moved from `from` to `to`, in one step when both are stored.
  persistMove(from, to) {
    const node = this.nodeAt(to);
    if (this.isStored(from) && this.isStored(to) && node instanceof File)
      return this.stored.rename(this.keyOf(from), this.keyOf(to), node.bytes());
    return this.persist(to) && this.persist(from);
  }

  writeFilestat(ptr, node) {
    const v = this.view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(ptr + i, 0n, true);
    v.setUint8(ptr + 16, node instanceof Dir ? FILETYPE.DIRECTORY : FILETYPE.REGULAR);
    v.setBigUint64(ptr + 24, 1n, true);
    v.setBigUint64(ptr + 32, BigInt(node instanceof File ? node.size : 0), true);
  }

  imports() {
    const self = this;
    const ok = E.SUCCESS;
    const iovecs = (iovs, count) => {
      const v = self.view();
      const list = [];
      for (let i = 0; i < count; ++i) list.push([v.getUint32(iovs + i * 8, true), v.getUint32(iovs + i * 8 + 4, true)]);
      return list;
    };
    const strings = (list, ptrs, buf) => {
      const v = self.view();
      const mem = self.bytes();
      for (const s of list) {
        const encoded = new TextEncoder().encode(s + '\0');
        v.setUint32(ptrs, buf, true);
        mem.set(encoded, buf);
        ptrs += 4;
        buf += encoded.length;
      }
      return ok;
    };
    const sizes = (list, countPtr, sizePtr) => {
      const v = self.view();
      v.setUint32(countPtr, list.length, true);
      v.setUint32(sizePtr, list.reduce((n, s) => n + new TextEncoder().encode(s).length + 1, 0), true);
      return ok;
    };
    const open = (fd) => self.fds.get(fd);
    return {
      args_get: (ptrs, buf) => strings(self.args, ptrs, buf),
      args_sizes_get: (c, s) => sizes(self.args, c, s),
      environ_get: (ptrs, buf) => strings([], ptrs, buf),
      environ_sizes_get: (c, s) => sizes([], c, s),
      clock_time_get: (id, _precision, out) => {
        const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
        self.view().setBigUint64(out, ns, true);
        return ok;
      },
      random_get: (buf, len) => {
        for (let i = 0; i < len; i += 65536) crypto.getRandomValues(self.bytes().subarray(buf + i, buf + Math.min(len, i + 65536)));
        return ok;
      },
      proc_exit: (code) => { throw new Error(`The game exited (${code})`); },
      poll_oneoff: (_in, _out, _n, nevents) => { self.view().setUint32(nevents, 0, true); return ok; },
      fd_write: (fd, iovs, count, written) => {
        let n = 0;
        const f = open(fd);
        for (const [ptr, len] of iovecs(iovs, count)) {
          const chunk = self.bytes().slice(ptr, ptr + len);
          n += len;
          if (fd === 1 || fd === 2) {
            self.lines[fd] += new TextDecoder().decode(chunk);
            let nl;
            while ((nl = self.lines[fd].indexOf('\n')) >= 0) {
              const line = self.lines[fd].slice(0, nl);
              self.lines[fd] = self.lines[fd].slice(nl + 1);
              (fd === 2 ? console.error : console.log)(line);
            }
          } else if (f && f.node instanceof File) {
            const at = f.append ? f.node.size : f.pos;
            if (at + len > f.node.size) f.node.resize(at + len);
            f.node.data.set(chunk, at);
            f.pos = at + len;
            f.dirty = true;
          } else {
            return E.BADF;
          }
        }
        self.view().setUint32(written, n, true);
        return ok;
      },
      fd_read: (fd, iovs, count, read) => {
        const f = open(fd);
        if (!f || !(f.node instanceof File)) return f ? E.ISDIR : E.BADF;
        let n = 0;
        for (const [ptr, len] of iovecs(iovs, count)) {
          const chunk = f.node.bytes().subarray(f.pos, f.pos + len);
          self.bytes().set(chunk, ptr);
          f.pos += chunk.length;
          n += chunk.length;
          if (chunk.length < len) break;
        }
        self.view().setUint32(read, n, true);
        return ok;
      },
      fd_seek: (fd, offset, whence, out) => {
        const f = open(fd);
        if (!f || !(f.node instanceof File)) return E.BADF;
        const base = whence === 0 ? 0 : whence === 1 ? f.pos : f.node.size;
        const pos = base + Number(offset);
        if (pos < 0) return E.INVAL;
        f.pos = pos;
        self.view().setBigUint64(out, BigInt(pos), true);
        return ok;
      },
      fd_close: (fd) => {
        const f = open(fd);
        if (!f || fd === 3) return E.BADF;
        self.fds.delete(fd);
        if (f.dirty && !self.persist(f.path)) return E.NOSPC;
        return ok;
      },
      fd_sync: (fd) => {
        const f = open(fd);
        if (!f) return E.BADF;
        if (f.node instanceof File) {
          if (!self.persist(f.path)) return E.NOSPC;
          f.dirty = false;
        }
        return ok;
      },
      fd_fdstat_get: (fd, out) => {
        const f = open(fd);
        if (!f && fd > 2) return E.BADF;
        const v = self.view();
        v.setUint8(out, !f ? FILETYPE.CHAR : f.node instanceof Dir ? FILETYPE.DIRECTORY : FILETYPE.REGULAR);
        v.setUint16(out + 2, f && f.append ? FDFLAGS_APPEND : 0, true);
        v.setBigUint64(out + 8, RIGHTS_ALL, true);
        v.setBigUint64(out + 16, RIGHTS_ALL, true);
        return ok;
      },
      fd_fdstat_set_flags: () => ok,
      fd_filestat_get: (fd, out) => {
        const f = open(fd);
        if (!f) return E.BADF;
        self.writeFilestat(out, f.node);
        return ok;
      },
      fd_filestat_set_size: (fd, size) => {
        const f = open(fd);
        if (!f || !(f.node instanceof File)) return E.BADF;
        f.node.resize(Number(size));
        f.dirty = true;
        return ok;
      },
      fd_prestat_get: (fd, out) => {
        if (fd !== 3) return E.BADF;
        const v = self.view();
        v.setUint8(out, 0);
        v.setUint32(out + 4, 1, true);
        return ok;
      },
      fd_prestat_dir_name: (fd, ptr, len) => {
        if (fd !== 3 || len < 1) return E.BADF;
        self.bytes()[ptr] = 0x2f;  // "/"
        return ok;
      },
      fd_readdir: (fd, buf, len, cookie, used) => {
        const f = open(fd);
        if (!f || !(f.node instanceof Dir)) return E.NOTDIR;
        const names = [...f.node.children.keys()];
        const v = self.view();
        let at = 0;
        for (let i = Number(cookie); i < names.length && at < len; ++i) {
          const name = new TextEncoder().encode(names[i]);
          const entry = new Uint8Array(24 + name.length);
          const ev = new DataView(entry.buffer);
          ev.setBigUint64(0, BigInt(i + 1), true);
          ev.setBigUint64(8, BigInt(i + 1), true);
          ev.setUint32(16, name.length, true);
          ev.setUint8(20, f.node.children.get(names[i]) instanceof Dir ? FILETYPE.DIRECTORY : FILETYPE.REGULAR);
          entry.set(name, 24);
          const n = Math.min(entry.length, len - at);
          self.bytes().set(entry.subarray(0, n), buf + at);
          at += n;
        }
        v.setUint32(used, at, true);
        return ok;
      },
      path_open: (fd, _dirflags, ptr, len, oflags, _rb, _ri, fdflags, out) => {
        const where = self.resolve(fd, ptr, len);
        if (!where) return E.BADF;
        if (where.error) return where.error;
        let node = self.lookup(where);
        if (node && (oflags & OFLAGS.CREAT) && (oflags & OFLAGS.EXCL)) return E.EXIST;
        if (!node) {
          if (!(oflags & OFLAGS.CREAT)) return E.NOENT;
          node = new File();
          where.dir.children.set(where.name, node);
        }
        if ((oflags & OFLAGS.DIRECTORY) && !(node instanceof Dir)) return E.NOTDIR;
        const bCreated = node instanceof File && node.size === 0;
        if ((oflags & OFLAGS.TRUNC) && node instanceof File) node.resize(0);
        const f = { node, path: where.path, pos: 0, append: (fdflags & FDFLAGS_APPEND) !== 0, dirty: bCreated };
        const id = self.nextFd++;
        self.fds.set(id, f);
        self.view().setUint32(out, id, true);
        return ok;
      },
      path_filestat_get: (fd, _flags, ptr, len, out) => {
        const where = self.resolve(fd, ptr, len);
        if (!where) return E.BADF;
        if (where.error) return where.error;
        const node = self.lookup(where);
        if (!node) return E.NOENT;
        self.writeFilestat(out, node);
        return ok;
      },
      path_filestat_set_times: () => ok,
      path_readlink: () => E.INVAL,
      path_create_directory: (fd, ptr, len) => {
        const where = self.resolve(fd, ptr, len);
        if (!where) return E.BADF;
        if (where.error) return where.error;
        if (self.lookup(where)) return E.EXIST;
        where.dir.children.set(where.name, new Dir());
        return ok;
      },
      path_remove_directory: (fd, ptr, len) => {
        const where = self.resolve(fd, ptr, len);
        if (!where) return E.BADF;
        if (where.error) return where.error;
        const node = self.lookup(where);
        if (!node) return E.NOENT;
        if (!(node instanceof Dir)) return E.NOTDIR;
        if (node.children.size) return E.NOTEMPTY;
        where.dir.children.delete(where.name);
        return ok;
      },
      path_unlink_file: (fd, ptr, len) => {
        const where = self.resolve(fd, ptr, len);
        if (!where) return E.BADF;
        if (where.error) return where.error;
        const node = self.lookup(where);
        if (!node) return E.NOENT;
        if (node instanceof Dir) return E.ISDIR;
        where.dir.children.delete(where.name);
        return self.persist(where.path) ? ok : E.NOSPC;
      },
      // A second name for a file (how the game puts a finished file in place without
      // replacing one that is there).
      path_link: (fd, _flags, ptr, len, fd2, ptr2, len2) => {
        const from = self.resolve(fd, ptr, len);
        const to = self.resolve(fd2, ptr2, len2);
        if (!from || !to) return E.BADF;
        if (from.error || to.error) return from.error || to.error;
        const node = self.lookup(from);
        if (!node) return E.NOENT;
        if (!(node instanceof File)) return E.ACCES;
        if (self.lookup(to)) return E.EXIST;
        to.dir.children.set(to.name, node);
        if (self.persist(to.path)) return ok;
        to.dir.children.delete(to.name);
        return E.NOSPC;
      },
      path_rename: (fd, ptr, len, fd2, ptr2, len2) => {
        const from = self.resolve(fd, ptr, len);
        const to = self.resolve(fd2, ptr2, len2);
        if (!from || !to) return E.BADF;
        if (from.error || to.error) return from.error || to.error;
        const node = self.lookup(from);
        if (!node) return E.NOENT;
        const replaced = to.dir.children.get(to.name);
        from.dir.children.delete(from.name);
        to.dir.children.set(to.name, node);
        if (!self.persistMove(from.path, to.path)) {
          if (replaced) to.dir.children.set(to.name, replaced);
          else to.dir.children.delete(to.name);
          from.dir.children.set(from.name, node);
          return E.NOSPC;
        }
        for (const f of self.fds.values()) if (f.node === node) f.path = to.path;
        return ok;
      },
    };
  }
}
