// The whole game in a real browser (headless Chromium), played by touch at a phone's size and
// pixel ratio: the start, the home screen, a single-player match to its end, what survives a
// reload, a hidden page, the art scale per screen, the promotion picture and a second tab.
// Every test also fails on any console error, page error or failed request.
//
//   node --test web/tests/          (WEB_BUILD_DIR, default build-web; WEB_TEST_VERBOSE=1)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { GamePage, startBrowser } from './GamePage.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SOURCE = path.resolve(HERE, '../..');
const BUILD = path.resolve(process.env.WEB_BUILD_DIR ?? path.join(SOURCE, 'build-web'));

// Design points (origin bottom left) of what the tests touch on a 320 x 658 point screen.
const EU_OK = { x: 244, y: 245 };
const PLAY_ON_MAIN_TAB = { x: 160, y: 97 };
const SINGLE_PLAYER = { x: 160, y: 339 };
const FIELD = { x: 160, y: 300 };

let browser;
before(async () => { browser = await startBrowser(); });
after(async () => { await browser?.close(); });

async function withGame(options, fn) {
  const g = await GamePage.open(browser, BUILD, options);
  try {
    await fn(g);
    assert.deepEqual(g.problems, [], 'no console errors, page errors or failed requests');
  } finally {
    await g.close();
  }
}

const has = (cls) => (summary) => summary.split('\n').some((l) => l.split('\t')[0] === cls);
// A label on screen: pop-ups stay in the scene, their content is hidden while they are closed.
const shows = (text) => (summary) => summary.split('\n').some((l) => l === `engine::Label\t${text}`);
const EU_NOTICE = shows('Information for users residing\n in the European Union'.split('\n')[0]);

// From the EU notice to a running single-player match: OK, a swipe to the main tab, its play
// button, single player.
async function startMatch(g) {
  await g.waitForScreen('the EU notice', EU_NOTICE);
  await g.page.waitForTimeout(800);  // it slides in first
  await g.tap(EU_OK.x, EU_OK.y);
  await g.waitForScreen('the notice to close', (s) => !EU_NOTICE(s));
  await g.swipe({ x: 260, y: 400 }, { x: 60, y: 400 });
  await g.page.waitForTimeout(800);
  // Only the main tab has a play button this low: the swipe moved the home screen on.
  await g.tap(PLAY_ON_MAIN_TAB.x, PLAY_ON_MAIN_TAB.y);
  await g.waitForScreen('the game-mode pop-up', shows('Single player'));
  await g.page.waitForTimeout(600);
  await g.tap(SINGLE_PLAYER.x, SINGLE_PLAYER.y);
  await g.waitForScreen('the match', has('QMSceneGame'));
}

// Kicks whenever it is the player's turn until the end pop-up counts up the score.
async function playToTheEnd(g) {
  const over = (screen) => shows('YOU WIN')(screen) || shows('YOU LOSE')(screen);
  for (let i = 0; i < 200; ++i) {
    const end = g.lines.find((l) => /counting up score \d+, coins \d+/.test(l));
    if (end) return end;
    // Never tap once the end pop-up is up: on a slow machine its log line can come later than
    // the picture, and a tap on the field could land on PLAY AGAIN.
    if (over(await g.summary())) return g.waitForLine(/counting up score \d+, coins \d+/);
    await g.tap(FIELD.x, FIELD.y);
    await g.page.waitForTimeout(350);
  }
  throw new Error(`the match did not end; last lines:\n${g.lines.slice(-20).join('\n')}`);
}

// The saved store as IndexedDB holds it, read by the host's SQLite: { key: value }.
function readSavedPrefs(files) {
  const dir = mkdtempSync(path.join(tmpdir(), 'marrowdale-web-'));
  try {
    for (const [name, bytes] of Object.entries(files))
      if (name.startsWith('/data/prefs.sqlite')) writeFileSync(path.join(dir, path.basename(name)), Buffer.from(bytes));
    const out = execFileSync('python3', ['-c', `
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = db.execute("select key, value from kv")
print(json.dumps({k: v.hex() if isinstance(v, bytes) else v for k, v in rows}))
`, path.join(dir, 'prefs.sqlite')]);
    return JSON.parse(out.toString());
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

test('the page loads, shows the intro, then the EU notice on the home screen', async () => {
  await withGame({}, async (g) => {
    await g.load();
    await g.waitForScreen('the intro', has('QMSceneIntro'), 5000);
    const home = await g.waitForScreen('the EU notice', EU_NOTICE);
    assert.ok(has('QMSceneMenu')(home), home);
    assert.ok(g.lines.some((l) => l === 'MEDIUM'), 'a 720-pixel-wide phone takes the 2x art');
    assert.ok(g.lines.some((l) => /loading marrowdale-scale2$/.test(l)), g.lines.join('\n'));
  });
});

test('by touch: a swipe, a single-player match to its end pop-up, and the coins and best score after a reload', async () => {
  await withGame({}, async (g) => {
    await g.load();
    await startMatch(g);
    const end = await playToTheEnd(g);
    const [, score, counted] = end.match(/counting up score (\d+), coins (\d+)/).map(Number);
    const shown = await g.waitForScreen('the end pop-up', (s) => shows('YOU WIN')(s) || shows('YOU LOSE')(s));
    // A win pays its coins into the wallet (a fresh one: nothing before); a loss pays none.
    const coins = shows('YOU WIN')(shown) ? counted : 0;
    // Reloaded right after the end: what the frame of the end wrote is in IndexedDB.
    await g.reload();
    await g.waitForScreen('the home screen', has('QMSceneMenu'));
    const labelsOf = (screen) =>
      screen.split('\n').filter((l) => l.startsWith('engine::Label\t')).map((l) => l.split('\t')[1]);
    // The store button's coin total rolls up from 0 digit by digit, so it is read once it has
    // come to rest (on a slow machine that takes more frames).
    const settled = (screen) => {
      const labels = labelsOf(screen);
      return labels[labels.indexOf('STORE') - 1] === String(coins) &&
        labels[labels.indexOf('BEST SCORE') + 1] === String(score);
    };
    let home = '';
    try {
      home = await g.waitForScreen(`the best score ${score} and ${coins} coins`, settled, 20000);
    } catch (e) {
      home = String(e.message);
    }
    const labels = labelsOf(home.replace(/^.*on screen:\n/s, ''));
    const best = labels.indexOf('BEST SCORE');
    assert.equal(labels[best + 1], String(score), `the home screen shows the best score ${score}: ${labels}`);
    const store = labels.indexOf('STORE');
    assert.equal(labels[store - 1], String(coins), `the store button shows ${coins} coins: ${labels}`);
    const saved = readSavedPrefs(await g.savedFiles());
    assert.equal(Number(saved.QMSettings_Coins ?? 0), coins, JSON.stringify(saved));
    assert.equal(Number(saved.QMSettings_BestPoinst ?? 0), score, JSON.stringify(saved));
  });
});

test('a page hidden mid-match stops the match until it is shown again', async () => {
  await withGame({}, async (g) => {
    await g.load();
    await startMatch(g);
    await g.waitForLine(/^_turnP[12]$/);
    await g.setHidden(true);
    const hidden = await g.status();
    assert.ok(hidden.background);
    await g.page.waitForTimeout(700);
    assert.equal((await g.status()).frames, hidden.frames, 'no frame runs while the page is hidden');
    assert.ok(g.lines.includes('web: the page is hidden; the game goes to the background'));
    await g.setHidden(false);
    await g.page.waitForFunction((n) => window.Module.marrowdale.frames > n + 10, hidden.frames);
    assert.ok(has('QMSceneGame')(await g.summary()), 'the match goes on where it was');
    await playToTheEnd(g);
  });
});

test('the art scale follows the screen width in device pixels', async () => {
  const cases = [
    { device: { viewport: { width: 320, height: 568 }, deviceScaleFactor: 1 }, screen: 'SMALL', pack: 'scale1' },
    { device: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 }, screen: 'LARGE', pack: 'scale4' },
    // A wide desktop window: the picture is narrowed to the design shape between bars.
    { device: { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 }, screen: 'MEDIUM', pack: 'scale2' },
  ];
  for (const c of cases) {
    await withGame({ device: c.device }, async (g) => {
      await g.load();
      await g.waitForScreen('the home screen', has('QMSceneMenu'));
      assert.ok(g.lines.includes(c.screen), `${JSON.stringify(c.device)}: ${g.lines.slice(0, 12).join('\n')}`);
      assert.ok(g.lines.some((l) => l.endsWith(`loading marrowdale-${c.pack}`)));
    });
  }
});

test('the promotion picture is decoded by the browser, after its size was checked', async () => {
  const png = readFileSync(path.join(SOURCE, 'fuzz/corpus/png/qm_dot_1-scale2.png'));
  const huge = Buffer.from(png);
  huge.writeUInt32BE(5000, 16);  // the header's width: refused before any decoding
  const broken = Buffer.concat([png.subarray(0, 33), Buffer.alloc(64, 7)]);
  const cases = [
    // Decoded; then the id the answer sets as a cookie is out of the page's reach.
    { body: png, line: /has no QMCoveAppId= cookie; the promotion stays as it was$/ },
    { body: huge, line: /cannot be used: image 5000x\d+ is larger than the 2048x2048 limit/ },
    { body: broken, line: /cannot be used: bad PNG data: the browser cannot decode it/ },
  ];
  for (const c of cases) {
    const promotion = { status: 200, contentType: 'image/png', headers: { 'Set-Cookie': 'QMCoveAppId=rocks2' }, body: c.body };
    await withGame({ promotion }, async (g) => {
      await g.load();
      await g.waitForLine(c.line);
    });
  }
});

test('a second tab of the game waits, saying why, and starts when the first is closed', async () => {
  await withGame({}, async (g) => {
    await g.load();
    const second = await g.context.newPage();
    second.on('pageerror', (e) => g.problems.push(`second tab: page error: ${e.message}`));
    await second.goto(g.url);
    await second.waitForFunction(() => /already open in another tab/.test(document.getElementById('status').textContent),
      null, { timeout: 10000 });
    assert.equal(await second.evaluate(() => window.Module?.marrowdale?.frames ?? 0), 0, 'the second tab does not run the game');
    await g.page.close();
    await second.waitForFunction(() => window.Module?.marrowdale?.frames > 0, null, { timeout: 90000 });
    assert.equal(await second.evaluate(() => document.getElementById('status').hidden), true);
  });
});
