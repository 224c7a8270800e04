// Drives the browser probe in headless Chromium and checks what the page reported in
// window.probe: WebGL pixels, the animation-frame loop, touch input (a tap and a CDP drag),
// Web Audio through OpenAL, fetch, and the SQLite store on IDBFS across a reload. Any console
// error fails the run.
//
//   node web/probe/run.mjs BUILD_DIR [--screenshot FILE]
//
// Chromium is the one named by $CHROMIUM, or the first chromium on PATH.
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, findChromium } from '../chromium.mjs';
import { startServer } from '../serve.mjs';

const WAIT_MS = 20000;
const CANVAS = { width: 320, height: 240 };
const CLEAR = [26, 51, 77, 255];
const ORANGE = [255, 128, 0, 255];
const GREEN = [0, 255, 0, 255];

const results = [];
function expect(ok, what, detail) {
  results.push(ok);
  const suffix = ok || detail === undefined ? '' : `: ${JSON.stringify(detail)}`;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${suffix}`);
}

function near(pixel, want, tolerance = 2) {
  return Array.isArray(pixel) && pixel.length === 4 && pixel.every((v, i) => Math.abs(v - want[i]) <= tolerance);
}

const probe = (page) => page.evaluate(() => window.probe ?? {});

async function waitFor(page, what, predicate, arg) {
  try {
    await page.waitForFunction(predicate, arg, { timeout: WAIT_MS });
    return true;
  } catch {
    expect(false, `${what} (waited ${WAIT_MS} ms)`, await probe(page));
    return false;
  }
}

// The page is up when the first frame is drawn and the store has been read and saved.
const pageReady = () => {
  const p = window.probe ?? {};
  return Boolean(p.aborted || (p.gl && (p.firstFrame || !p.gl.ok) && p.store && p.saved !== undefined && p.fetch));
};

// What IDBFS really wrote to IndexedDB: the keys of its file store.
const savedFiles = () =>
  new Promise((resolve) => {
    const request = indexedDB.open('/data');
    request.onerror = () => resolve(['(cannot open the IndexedDB database)']);
    request.onsuccess = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) return resolve([]);
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onsuccess = () => resolve(keys.result.map(String).sort());
      keys.onerror = () => resolve(['(cannot read the keys)']);
    };
  });

async function checkLoad(page, label, launchesBefore) {
  if (!(await waitFor(page, `${label}: page starts, draws and saves`, pageReady))) return null;
  const p = await probe(page);
  expect(!p.aborted, `${label}: the module did not abort`, p.aborted);
  expect(p.gl?.ok, `${label}: WebGL 1 context, shaders and buffer`, p.gl);
  expect(near(p.firstFrame?.center, ORANGE), `${label}: first frame draws the triangle (read back)`, p.firstFrame);
  expect(near(p.firstFrame?.corner, CLEAR), `${label}: first frame clears the corners (read back)`, p.firstFrame);
  expect(p.firstFrame?.glError === 0, `${label}: no GL error in the first frame`, p.firstFrame);
  expect(p.store?.loaded && p.store?.ok && p.store?.written, `${label}: store opens and writes on IDBFS`, p.store);
  expect(p.store?.journal === 'wal', `${label}: store runs in WAL mode`, p.store);
  expect(p.store?.before === launchesBefore, `${label}: store held launches=${launchesBefore}`, p.store);
  expect(p.saved === true, `${label}: FS.syncfs saved to IndexedDB`, p.saved);
  expect(p.fetch?.status === 200 && p.fetch?.body === 'fetched through emscripten_fetch\n', `${label}: emscripten_fetch`, p.fetch);
  return p;
}

async function main() {
  const args = process.argv.slice(2);
  const buildDir = args[0];
  const shotIndex = args.indexOf('--screenshot');
  const screenshot = shotIndex > 0 ? args[shotIndex + 1] : null;
  if (!buildDir || (shotIndex > 0 && !screenshot)) {
    console.error('usage: node web/probe/run.mjs BUILD_DIR [--screenshot FILE]');
    process.exit(2);
  }

  const { server, url } = await startServer({ root: buildDir, port: 0 });
  let browser;
  try {
    const launchStart = performance.now();
    browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS });
    const context = await browser.newContext({ hasTouch: true, viewport: { width: 480, height: 360 } });
    const page = await context.newPage();
    const problems = [];
    page.on('console', (m) => {
      if (m.type() === 'error') problems.push(`console error: ${m.text()}`);
      else if (process.env.PROBE_VERBOSE) console.log(`  [${m.type()}] ${m.text()}`);
    });
    page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
    page.on('requestfailed', (r) => problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    const browserMs = performance.now() - launchStart;

    await page.goto(url);
    const first = await checkLoad(page, 'first load', 0);
    if (first) {
      if (await waitFor(page, 'the animation-frame loop runs', () => (window.probe?.loop?.frames ?? 0) >= 30)) {
        expect(true, 'the animation-frame loop runs (30 frames)');
      }
      const files = await page.evaluate(savedFiles);
      expect(
        files.includes('/data/prefs.sqlite') && files.includes('/data/prefs.sqlite-wal') && !files.some((f) => f.endsWith('-shm')),
        'IndexedDB holds the database and its log, no -shm',
        files,
      );
      expect(first.audio?.ok, 'OpenAL device, context and a playing source', first.audio);
      const audioBefore = await page.evaluate(() => globalThis.AL?.currentCtx?.audioCtx?.state ?? 'none');

      // A tap at the canvas centre: start and end arrive at canvas coordinates, and the next
      // frame draws in green.
      const box = await page.locator('#canvas').boundingBox();
      await page.touchscreen.tap(box.x + CANVAS.width / 2, box.y + CANVAS.height / 2);
      if (await waitFor(page, 'the tap reaches the page', () => (window.probe?.touches ?? []).some((t) => t.type === 'end'))) {
        const taps = (await probe(page)).touches;
        const start = taps.find((t) => t.type === 'start');
        expect(start?.x === CANVAS.width / 2 && start?.y === CANVAS.height / 2, 'tap: touchstart at the canvas centre', taps);
      }
      if (await waitFor(page, 'a frame after the tap', (green) => {
        const p = window.probe?.afterTouch;
        return Array.isArray(p) && p.every((v, i) => Math.abs(v - green[i]) <= 2);
      }, GREEN)) {
        expect(true, 'tap: the next frame draws in green (read back)');
      }
      const audioAfterTap = await page.evaluate(() => globalThis.AL?.currentCtx?.audioCtx?.state ?? 'none');

      // A drag through CDP's touch events: the move arrives with its own coordinates.
      const cdp = await context.newCDPSession(page);
      const at = (x, y) => [{ x: box.x + x, y: box.y + y, id: 7 }];
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(40, 40) });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(120, 90) });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      if (await waitFor(page, 'the drag reaches the page', () => (window.probe?.touches ?? []).filter((t) => t.type === 'end').length >= 2)) {
        const moves = (await probe(page)).touches.filter((t) => t.type === 'move');
        expect(moves.some((t) => t.x === 120 && t.y === 90), 'drag: touchmove at (120, 90) on the canvas', moves);
      }
      const audioAfter = await page.evaluate(() => globalThis.AL?.currentCtx?.audioCtx?.state ?? 'none');
      // Reported, not checked: when audio may start is the browser's autoplay policy.
      console.log(`     audio context: ${audioBefore} at load, ${audioAfterTap} after the tap, ${audioAfter} after the drag`);

      if (screenshot) await page.screenshot({ path: screenshot });

      // The store was never closed: the reload must find the committed value through the log.
      await page.reload();
      const second = await checkLoad(page, 'reload', 1);
      if (second) {
        console.log(`     browser start ${browserMs.toFixed(0)} ms; navigation to first frame: ` +
          `${first.firstFrame.ms.toFixed(0)} ms first load, ${second.firstFrame.ms.toFixed(0)} ms reload`);
      }
    }
    expect(problems.length === 0, 'no console errors, page errors or failed requests', problems);
  } finally {
    await browser?.close();
    server.close();
  }
  const failed = results.filter((ok) => !ok).length;
  console.log(`${results.length - failed} passed, ${failed} failed`);
  process.exitCode = failed === 0 ? 0 : 1;
}

main().catch((err) => {
  console.error(`run.mjs: ${err.stack ?? err}`);
  process.exitCode = 1;
});
