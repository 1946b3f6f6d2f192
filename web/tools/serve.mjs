// Serves the built page on a local port, compressed (gzip) as a web server would:
//   node serve.mjs PAGE_DIR [PORT [HOST]]   (PORT 0: any free one; HOST 127.0.0.1 unless
//   given; the address is printed)
// The files named by their content's hash (name.<hash>.ext) are sent as never changing:
// a browser keeps them without asking again. Everything else (the page, the service
// worker, the app manifest) is asked for each time: that is how a new version is found.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.wasm': 'application/wasm', '.pack': 'application/octet-stream', '.png': 'image/png',
};

export const IMMUTABLE = 'public, max-age=31536000, immutable';
export const ASK_EACH_TIME = 'no-cache';
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;

// `root`: the folder, or a function that gives it for each request (the browser test swaps
// versions under one address). `onSent(path, bytes)`: told of every body sent.
export function serve(root, port = 8080, host = '127.0.0.1', { onSent } = {}) {
  const rootOf = typeof root === 'function' ? root : () => root;
  const compressed = new Map();  // file -> [mtime, gzip bytes]
  const server = http.createServer((request, response) => {
    const root = path.resolve(rootOf());
    const url = new URL(request.url, 'http://page');
    const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': HASHED.test(file) ? IMMUTABLE : ASK_EACH_TIME,
      // A page isolated from other origins gets the browser's fine clock (the frame figures).
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
    };
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
      const mtime = fs.statSync(file).mtimeMs;
      const cached = compressed.get(file);
      if (!cached || cached[0] !== mtime) compressed.set(file, [mtime, zlib.gzipSync(body, { level: 9 })]);
      body = compressed.get(file)[1];
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
    if (request.method !== 'HEAD') onSent?.(url.pathname, body.length);
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [dir, port, host = '127.0.0.1'] = process.argv.slice(2);
  const server = await serve(dir || '.', port === undefined ? 8080 : Number(port), host);
  console.log(`Ink Parlour is served at http://${host}:${server.address().port}/ (Ctrl-C stops)`);
}
