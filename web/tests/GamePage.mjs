// The game's page in headless Chromium, driven the way a player on a phone drives it: real
// touch events (CDP Input.dispatchTouchEvent), at a phone's size and pixel ratio. Collects the
// page's log lines and every console error, page error and failed request, and reads what is
// on screen through the page's summaries (Module._md_scene_summary, _md_view_summary).
import { chromium } from 'playwright-core';
import { CHROMIUM_ARGS, findChromium } from '../chromium.mjs';
import { startServer } from '../serve.mjs';

// A mid-sized phone: 360 x 740 CSS pixels at 2 device pixels each, so the picture is 720
// pixels wide and the game takes its 2x art, as that phone's screen would.
export const PHONE = { viewport: { width: 360, height: 740 }, deviceScaleFactor: 2 };

// Generous: on a loaded machine software WebGL makes the game run behind real time.
const WAIT_MS = 90000;

export async function startBrowser() {
  return chromium.launch({ executablePath: findChromium(), headless: true, args: CHROMIUM_ARGS });
}

export class GamePage {
  static async open(browser, root, { device = PHONE, promotion } = {}) {
    const { server, url } = await startServer({ root, port: 0 });
    const context = await browser.newContext({ ...device, hasTouch: true, isMobile: true });
    const g = new GamePage(server, url, context);
    // The promotion is asked of the page's own server; the answer is given here.
    await context.route('**/cove_ads/**', (route) =>
      promotion ? route.fulfill(promotion) : route.fulfill({ status: 204, body: '' }));
    g.page = await context.newPage();
    g.page.on('console', (m) => {
      const text = m.text();
      if (m.type() === 'error') g.problems.push(`console error: ${text}`);
      if (text.startsWith('marrowdale: ')) g.lines.push(text.slice(12));
      if (process.env.WEB_TEST_VERBOSE) console.log(`  [${m.type()}] ${text}`);
    });
    g.page.on('pageerror', (e) => g.problems.push(`page error: ${e.message}`));
    g.page.on('requestfailed', (r) => g.problems.push(`request failed: ${r.url()} ${r.failure()?.errorText}`));
    g.cdp = await context.newCDPSession(g.page);
    return g;
  }

  constructor(server, url, context) {
    this.server = server;
    this.url = url;
    this.context = context;
    this.lines = [];
    this.problems = [];
  }

  async close() {
    await this.context.close();
    this.server.close();
  }

  async load() {
    this.lines = [];
    await this.page.goto(this.url);
    await this.page.waitForFunction(() => window.Module?.marrowdale?.frames > 0, null, { timeout: WAIT_MS });
  }

  async reload() {
    this.lines = [];
    await this.page.reload();
    await this.page.waitForFunction(() => window.Module?.marrowdale?.frames > 0, null, { timeout: WAIT_MS });
  }

  status() {
    return this.page.evaluate(() => {
      const s = window.Module?.marrowdale ?? {};
      return { frames: s.frames ?? 0, background: !!s.background, firstFrameMs: s.firstFrameMs };
    });
  }

  // The running scene's visible nodes, one "Class" or "Class\ttext" per line.
  summary() {
    return this.page.evaluate(() => UTF8ToString(Module._md_scene_summary()));
  }

  async waitForScreen(what, predicate, timeout = WAIT_MS) {
    const deadline = Date.now() + timeout;
    let last = '';
    while (Date.now() < deadline) {
      last = await this.summary();
      if (predicate(last)) return last;
      await this.page.waitForTimeout(100);
    }
    throw new Error(`waited ${timeout} ms for ${what}; on screen:\n${last}`);
  }

  async waitForLine(pattern, timeout = WAIT_MS) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const hit = this.lines.find((l) => pattern.test(l));
      if (hit) return hit;
      if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for a line like ${pattern}`);
      await this.page.waitForTimeout(50);
    }
  }

  // A design point (origin bottom left, the game's coordinates) in CSS pixels of the page.
  async toPage(x, y) {
    const [vx, vy, vw, vh, dw, dh] = (await this.page.evaluate(() => UTF8ToString(Module._md_view_summary())))
      .split(' ').map(Number);
    return { x: vx + (x * vw) / dw, y: vy + vh - (y * vh) / dh };
  }

  async touch(type, x, y) {
    const points = type === 'touchEnd' ? [] : [{ ...(await this.toPage(x, y)), id: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  async tap(x, y) {
    await this.touch('touchStart', x, y);
    await this.page.waitForTimeout(50);
    await this.touch('touchEnd', x, y);
  }

  // A finger drawn from one design point to another in `steps` moves.
  async swipe(from, to, steps = 8) {
    await this.touch('touchStart', from.x, from.y);
    for (let i = 1; i <= steps; ++i) {
      await this.page.waitForTimeout(16);
      await this.touch('touchMove', from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    }
    await this.page.waitForTimeout(16);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // The page as a hidden tab (another tab in front, the phone's home screen), and back.
  setHidden(hidden) {
    return this.page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
      Object.defineProperty(document, 'hidden', { value: h, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  }

  // What IndexedDB holds of the writable folder: { path: Uint8Array-as-array }.
  savedFiles() {
    return this.page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/data');
      open.onerror = () => reject(new Error('cannot open the IndexedDB database'));
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains('FILE_DATA')) return resolve({});
        const store = db.transaction('FILE_DATA').objectStore('FILE_DATA');
        const out = {};
        const cursor = store.openCursor();
        cursor.onsuccess = () => {
          const c = cursor.result;
          if (!c) return resolve(out);
          if (c.value.contents) out[c.key] = Array.from(c.value.contents);
          c.continue();
        };
        cursor.onerror = () => reject(new Error('cannot read the saved files'));
      };
    }));
  }

  screenshot(path) {
    return this.page.screenshot({ path });
  }
}
