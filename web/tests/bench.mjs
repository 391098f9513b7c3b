// The page's benchmark (not a test): how long headless Chromium takes from
// opening the page's file to the default dish's figures on the page and to
// the first frame drawn after them, a recompute of each design after an
// input changes (its figures, then its pattern, JSON and files), and the
// size of the page's WebAssembly; medians with the least and the most, and
// the machine's load.
// Goals: shown under 500 ms, a recompute under 5 ms, the wasm under 1.5 MB.
//
//   node bench.mjs --page build-web/tazu.html --core build-web/tazu_core.js
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const PAGE = pathToFileURL(path.resolve(args.page)).href;
const median = (a) => a.slice().sort((x, y) => x - y)[Math.floor(a.length / 2)];
const spread = (a, digits) =>
  `${median(a).toFixed(digits)} ms (${Math.min(...a).toFixed(digits)}-${Math.max(...a).toFixed(digits)})`;
console.log(`load average ${os.loadavg().map((l) => l.toFixed(2)).join(' ')} on ${os.cpus().length} cores`);

// The wasm beside the glue (the page carries it as base64), or inside it:
// its base64 data address, decoded.
const wasmFile = args.core.replace(/\.js$/, '.wasm');
let wasm = NaN;
if (fs.existsSync(wasmFile)) wasm = fs.statSync(wasmFile).size;
else {
  const m = /data:application\/octet-stream;base64,([A-Za-z0-9+/=]+)/.exec(fs.readFileSync(args.core, 'utf8'));
  if (m) wasm = Buffer.from(m[1], 'base64').length;
}
console.log(`page ${fs.statSync(args.page).size} bytes, its wasm ${wasm} bytes (goal < 1500000)`);

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tazu-bench-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true, args: flags });

// From the start of the navigation to the figures on the page, and to the
// first frame drawn after them, fresh pages.
const loads = [], shown = [];
for (let i = 0; i < 15; i++) {
  const page = await browser.newPage();
  await page.goto(PAGE + '#design=dish');
  await page.waitForFunction(() => document.body.dataset.previews === '1', { timeout: 20000 });
  const t = await page.evaluate(() => [Number(document.body.dataset.loaded), Number(document.body.dataset.shown)]);
  loads.push(t[0]);
  shown.push(t[1]);
  await page.close();
}
console.log(`default dish: figures on the page after ${spread(loads, 0)}, drawn after ${spread(shown, 0)} ` +
  `(median, least-most of ${loads.length}; goal < 500)`);

// A recompute after an input change, each design: the figures shown (the
// program's JSON run and the page brought up to date), the program's run
// alone, and until the files and their previews that follow are shown too.
const page = await browser.newPage();
await page.goto(PAGE + '#design=dish');
await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
for (const design of ['dish', 'cassegrain', 'horn-pyramidal', 'horn-conical', 'horn-e-plane', 'horn-h-plane', 'patch', 'offset']) {
  const r = await page.evaluate(async (design) => {
    location.hash = '#design=' + design;
    await new Promise((ok) => setTimeout(ok, 50));
    const p = window.tazuPage;
    const whole = [], run = [], files = [];
    for (let i = 0; i < 15; i++) {
      let t = performance.now();
      p.recompute();
      whole.push(performance.now() - t);
      await new Promise((ok) => {
        const wait = () => (document.body.dataset.previews === '1' ? ok() : setTimeout(wait, 0));
        wait();
      });
      files.push(performance.now() - t);
      t = performance.now();
      p.runProgram(p.commandArgs().concat(['--json']), false, null, true);
      run.push(performance.now() - t);
    }
    return { whole, run, files };
  }, design);
  console.log(`recompute ${design}: figures shown ${spread(r.whole, 1)} (goal < 5), the figures' run ` +
    `${spread(r.run, 1)}; with the pattern, JSON, files and previews ${spread(r.files, 1)}`);
}
await browser.close();
fs.rmSync(profile, { recursive: true, force: true });
