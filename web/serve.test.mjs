// The static server against real requests on 127.0.0.1: content types the browser needs,
// folders and missing files, and every way out of the served folder refused.
//   node --test web/
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { startServer } from './serve.mjs';

let tmp;
let server;
let port;

// Raw paths, sent as written (fetch() would normalise "..").
function get(rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const req = request({ host: '127.0.0.1', port, path: rawPath, method }, (res) => {
      let body = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => (body += chunk));
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

before(async () => {
  tmp = mkdtempSync(path.join(os.tmpdir(), 'serve-test-'));
  const root = path.join(tmp, 'root');
  mkdirSync(path.join(root, 'sub'), { recursive: true });
  writeFileSync(path.join(root, 'index.html'), '<p>top</p>');
  writeFileSync(path.join(root, 'game.js'), 'var x;');
  writeFileSync(path.join(root, 'game.wasm'), '\0asm');
  writeFileSync(path.join(root, 'game.data'), 'data');
  writeFileSync(path.join(root, 'sub', 'index.html'), '<p>sub</p>');
  writeFileSync(path.join(root, 'name with space.txt'), 'spaced');
  writeFileSync(path.join(tmp, 'secret.txt'), 'SECRET-CONTENT');
  symlinkSync(path.join(tmp, 'secret.txt'), path.join(root, 'link-out.txt'));
  symlinkSync(path.join(root, 'game.js'), path.join(root, 'link-in.js'));
  ({ server } = await startServer({ root, port: 0 }));
  port = server.address().port;
});

after(() => {
  server?.close();
  rmSync(tmp, { recursive: true, force: true });
});

test('listens on the loopback address only', () => {
  assert.equal(server.address().address, '127.0.0.1');
});

test('serves files with the types a wasm page needs', async () => {
  const cases = [
    ['/', 200, 'text/html; charset=utf-8', '<p>top</p>'],
    ['/sub/', 200, 'text/html; charset=utf-8', '<p>sub</p>'],
    ['/sub', 200, 'text/html; charset=utf-8', '<p>sub</p>'],
    ['/game.js?v=2', 200, 'text/javascript; charset=utf-8', 'var x;'],
    ['/game.wasm', 200, 'application/wasm', '\0asm'],
    ['/game.data', 200, 'application/octet-stream', 'data'],
    ['/name%20with%20space.txt', 200, 'text/plain; charset=utf-8', 'spaced'],
    ['/link-in.js', 200, 'text/javascript; charset=utf-8', 'var x;'],
  ];
  for (const [url, status, type, body] of cases) {
    const res = await get(url);
    assert.deepEqual([res.status, res.type, res.body], [status, type, body], url);
  }
});

test('refuses to leave the served folder and says what is missing', async () => {
  const cases = [
    ['/../secret.txt', [403, 404]],
    ['/sub/../../secret.txt', [403, 404]],
    ['/%2e%2e/secret.txt', [403, 404]],
    ['/..%2fsecret.txt', [403, 404]],
    ['/link-out.txt', [403]],
    ['/%00', [403]],
    ['/%E0%A4%A', [403]],
    ['/missing.js', [404]],
  ];
  for (const [url, statuses] of cases) {
    const res = await get(url);
    assert.ok(statuses.includes(res.status), `${url}: ${res.status}`);
    assert.ok(!res.body.includes('SECRET-CONTENT'), `${url} leaked the outside file`);
  }
});

test('answers HEAD without a body and refuses other methods', async () => {
  const head = await get('/game.wasm', 'HEAD');
  assert.deepEqual([head.status, head.type, head.body], [200, 'application/wasm', '']);
  const post = await get('/game.wasm', 'POST');
  assert.equal(post.status, 405);
});
