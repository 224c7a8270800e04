// The browser build's figures, beside the desktop program's: time from navigation to the first
// drawn frame (first load and reload), the frame time of a single-player match played by touch
// at a phone's size in headless Chromium, and the download (wasm + script + page + the art
// package a 2x phone takes), raw and gzipped. Prints key=value lines.
//
//   node bench/web/browser.mjs [WEB_DIR [DESKTOP_BINARY]]    (defaults build-web, build/marrowdale)
import { execFileSync } from 'node:child_process';
import { readFileSync, statSync } from 'node:fs';
import { performance } from 'node:perf_hooks';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { GamePage, startBrowser } from '../../web/tests/GamePage.mjs';

const web = path.resolve(process.argv[2] ?? 'build-web');
const desktop = path.resolve(process.argv[3] ?? 'build/marrowdale');
const RUNS = 5;

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const pct = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.floor(xs.length * p))];
const ms = (x) => x.toFixed(1);

function download() {
  const files = ['index.html', 'marrowdale.js', 'marrowdale.wasm', 'marrowdale-scale2.data', 'marrowdale-scale2.data.json'];
  let raw = 0, gz = 0;
  for (const f of files) {
    const bytes = readFileSync(path.join(web, f));
    raw += bytes.length;
    gz += gzipSync(bytes, { level: 9 }).length;
  }
  const wasm = statSync(path.join(web, 'marrowdale.wasm')).size;
  const s4 = statSync(path.join(web, 'marrowdale-scale4.data')).size;
  console.log(`download_2x_bytes=${raw} download_2x_gzip_bytes=${gz} wasm_bytes=${wasm} scale4_data_bytes=${s4}`);
}

// The desktop program's start-up: process start to its first frame drawn offscreen and
// written, at the same picture size; and its frames of a match on the virtual clock.
function desktopFigures() {
  const env = { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy', LP_NUM_THREADS: '2' };
  const startups = [];
  for (let i = 0; i < RUNS; ++i) {
    const t = performance.now();
    execFileSync(desktop, ['--headless', '--frames', '1', '--size', '720x1480', '--data-dir', `/tmp/md-bench-${process.pid}`], { env, stdio: 'ignore' });
    startups.push(performance.now() - t);
  }
  const frames = 600;
  const t = performance.now();
  execFileSync(desktop, ['--headless', '--start', 'match', '--mode', 'single', '--frames', String(frames), '--size', '720x1480',
    '--data-dir', `/tmp/md-bench-${process.pid}`], { env, stdio: 'ignore' });
  const perFrame = (performance.now() - t) / frames;
  console.log(`desktop_startup_to_first_frame_ms=${ms(median(startups))} desktop_match_ms_per_frame=${ms(perFrame)} (headless, offscreen llvmpipe, 720x1480, start-up included)`);
  return median(startups);
}

async function browserFigures(desktopStartup) {
  const browser = await startBrowser();
  try {
    const first = [], again = [];
    for (let i = 0; i < RUNS; ++i) {
      const g = await GamePage.open(browser, web);
      await g.load();
      first.push((await g.status()).firstFrameMs);
      await g.reload();
      again.push((await g.status()).firstFrameMs);
      await g.close();
    }
    console.log(`web_navigation_to_first_frame_ms=${ms(median(first))} web_reload_to_first_frame_ms=${ms(median(again))} ` +
      `ratio_to_desktop_startup=${(median(first) / desktopStartup).toFixed(2)}`);

    // A match by touch: the game's own work per frame and the rate frames really came at.
    const g = await GamePage.open(browser, web);
    await g.load();
    await g.waitForScreen('the EU notice', (s) => s.includes('Information for users residing'));
    await g.page.waitForTimeout(800);
    await g.tap(244, 245);
    await g.page.waitForTimeout(800);
    await g.tap(160, 339);  // the play button of the promotion tab
    await g.page.waitForTimeout(900);
    await g.tap(160, 339);  // single player
    await g.waitForScreen('the match', (s) => s.split('\n').includes('QMSceneGame'));
    await g.page.evaluate(() => { window.Module.marrowdale.frameWorkMs = []; });
    const before = await g.status();
    const t0 = performance.now();
    for (let i = 0; i < 20; ++i) {
      await g.tap(160, 300);
      await g.page.waitForTimeout(350);
    }
    const after = await g.status();
    const seconds = (performance.now() - t0) / 1000;
    const work = await g.page.evaluate(() => window.Module.marrowdale.frameWorkMs);
    console.log(`web_match_fps=${((after.frames - before.frames) / seconds).toFixed(1)} ` +
      `web_match_frame_work_ms_median=${ms(median(work))} web_match_frame_work_ms_p95=${ms(pct(work, 0.95))} ` +
      `web_match_frames=${after.frames - before.frames} (headless Chromium, SwiftShader WebGL, 360x740 CSS px at 2x)`);
    await g.close();
  } finally {
    await browser.close();
  }
}

download();
await browserFigures(desktopFigures());
