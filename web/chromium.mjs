// Which Chromium the browser checks drive, and how: Debian's chromium (or $CHROMIUM), headless,
// with software WebGL. Shared by the probe (probe/run.mjs), the game's browser tests (tests/)
// and the browser benchmarks (bench/web).
import { accessSync, constants } from 'node:fs';
import path from 'node:path';

// Software WebGL through ANGLE on SwiftShader (no GPU here or in CI), and none of the
// background connections this machine's closed network would refuse.
export const CHROMIUM_ARGS = [
  '--use-gl=angle',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
];

export function findChromium() {
  const candidates = process.env.CHROMIUM
    ? [process.env.CHROMIUM]
    : (process.env.PATH ?? '')
        .split(path.delimiter)
        .filter(Boolean)
        .flatMap((dir) => ['chromium', 'chromium-browser', 'google-chrome'].map((n) => path.join(dir, n)));
  for (const file of candidates) {
    try {
      accessSync(file, constants.X_OK);
      return file;
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium found: install it (scripts/bootstrap-web) or set CHROMIUM');
}

