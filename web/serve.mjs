// A small static file server for the browser build: serves one folder on the loopback address
// only, with the content types a WebAssembly page needs (a .wasm file served as anything but
// application/wasm cannot be compiled while it streams in).
//
//   node web/serve.mjs [--root DIR] [--port N]     (port 0 picks a free one)
//
// It prints "serving DIR at http://127.0.0.1:PORT/" once it listens. Also importable:
// startServer({ root, port }) resolves to { server, url }.
import { createReadStream } from 'node:fs';
import { realpath, stat } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.jpg': 'image/jpeg',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.mp3': 'audio/mpeg',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
  '.fnt': 'text/plain; charset=utf-8',
  '.plist': 'application/xml; charset=utf-8',
  '.xml': 'application/xml; charset=utf-8',
};

export function contentTypeOf(file) {
  return TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream';
}

// Maps a request path to a file inside root, or null when it would leave root (".." segments,
// encoded or not, and symbolic links pointing outside both count as leaving).
export async function resolveInside(root, urlPath) {
  let decoded;
  try {
    decoded = decodeURIComponent(urlPath);
  } catch {
    return null;
  }
  if (decoded.includes('\0')) return null;
  const candidate = path.resolve(root, '.' + path.posix.normalize('/' + decoded));
  let real;
  try {
    real = await realpath(candidate);
  } catch {
    return { file: candidate, exists: false };
  }
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  return { file: real, exists: true };
}

function send(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end(text + '\n');
}

export async function startServer({ root, port = 8080, log = () => {} }) {
  const base = await realpath(root).catch((err) => {
    throw new Error(`serve.mjs: cannot serve '${root}': ${err.code === 'ENOENT' ? 'no such folder' : err.message}`);
  });
  if (!(await stat(base)).isDirectory()) throw new Error(`serve.mjs: cannot serve '${root}': not a folder`);
  const server = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.setHeader('Allow', 'GET, HEAD');
      return send(res, 405, 'only GET and HEAD');
    }
    const urlPath = (req.url ?? '/').split('?')[0].split('#')[0];
    const found = await resolveInside(base, urlPath);
    if (found === null) return send(res, 403, 'outside the served folder');
    let file = found.file;
    let info = found.exists ? await stat(file).catch(() => null) : null;
    if (info?.isDirectory()) {
      file = path.join(file, 'index.html');
      info = await stat(file).catch(() => null);
    }
    if (!info?.isFile()) {
      log(`404 ${urlPath}`);
      return send(res, 404, 'not found');
    }
    res.writeHead(200, {
      'Content-Type': contentTypeOf(file),
      'Content-Length': info.size,
      // A rebuilt page must not run against a cached .wasm of the build before.
      'Cache-Control': 'no-cache',
      'X-Content-Type-Options': 'nosniff',
    });
    if (req.method === 'HEAD') return res.end();
    createReadStream(file)
      .on('error', () => res.destroy())
      .pipe(res);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return { server, url, root: base };
}

function parseArgs(argv) {
  const opts = { root: process.cwd(), port: 8080 };
  for (let i = 0; i < argv.length; i++) {
    const arg = argv[i];
    const value = argv[i + 1];
    if (arg === '--root' && value !== undefined) {
      opts.root = value;
      i++;
    } else if (arg === '--port' && value !== undefined && /^\d+$/.test(value) && Number(value) < 65536) {
      opts.port = Number(value);
      i++;
    } else {
      throw new Error(`serve.mjs: unknown or incomplete option '${arg}' (use --root DIR --port N)`);
    }
  }
  return opts;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    const opts = parseArgs(process.argv.slice(2));
    const { url, root } = await startServer({ ...opts, log: (line) => console.error(line) });
    console.log(`serving ${root} at ${url}`);
  } catch (err) {
    console.error(err.code === 'EADDRINUSE' ? `serve.mjs: port already in use (${err.message})` : err.message);
    process.exit(1);
  }
}
