// The page in a real browser (Debian's Chromium, driven by puppeteer-core)
// against the program on this machine: for every design family the form
// filled from a table of inputs gives the JSON and the figures of
// `tazu DESIGN --json`, English labels after the switch, the export set of
// `tazu DESIGN --export`, print sheets of A4 in millimetres, no error in
// the page's console, and a screenshot; the console panel shows the
// terminal's screen for the same keys.
//
//   node browser.mjs --page build-web/tazu.html --tazu build/tazu --out DIR [--only NAME]
//
// Exit 0 when every check passed, 1 when one failed, 77 when there is no
// page or no browser to test with.
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');
const fflate = require('fflate');

const args = {};
for (let i = 2; i < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const CHROMIUM = process.env.TAZU_CHROMIUM || '/usr/bin/chromium';
if (!args.page || !fs.existsSync(args.page)) {
  console.log(`browser tests skipped: no page at ${args.page} (make web)`);
  process.exit(77);
}
if (!fs.existsSync(CHROMIUM)) {
  console.log(`browser tests skipped: no browser at ${CHROMIUM} (make deps-test)`);
  process.exit(77);
}
const OUT = path.resolve(args.out || 'browser-tests');
fs.mkdirSync(OUT, { recursive: true });
const PAGE = pathToFileURL(path.resolve(args.page)).href;
const TAZU = path.resolve(args.tazu);
const EPOCH = 1700000000;

// ---- the table of inputs: one row a family, options as the command line's --------
// Each a design its check warns about (the offset reflector's has no warnings),
// so that the screenshots show the warnings too.

const CASES = [
  { design: 'dish', command: ['dish'], inputs: { freq: '10', diameter: '600', fd: '0.5', step: '50' } },
  { design: 'cassegrain', command: ['cassegrain'], inputs: { freq: '11', diameter: '900', fd: '0.32', 'virtual-fd': '1.2', 'sub-diameter': '80' } },
  { design: 'horn-pyramidal', command: ['horn', 'pyramidal'], inputs: { freq: '10', gain: '15', band: '9.5:10.5' } },
  { design: 'horn-conical', command: ['horn', 'conical'], inputs: { freq: '12', gain: '16', 'design-gain': '14' } },
  { design: 'horn-e-plane', command: ['horn', 'e-plane'], inputs: { freq: '10', gain: '7' } },
  { design: 'horn-h-plane', command: ['horn', 'h-plane'], inputs: { freq: '10', gain: '6', wall: '3' } },
  { design: 'patch', command: ['patch'], inputs: { freq: '5.8', permittivity: '2.2', thickness: '6' } },
  { design: 'offset', command: ['offset'], inputs: { major: '600', minor: '430', depth: '40' } },
];

// ---- results ----------------------------------------------------------------------

let passed = 0;
let failed = 0;
function check(ok, what) {
  if (ok) passed++;
  else {
    failed++;
    console.log(`FAIL ${what}`);
  }
  return ok;
}

// Numbers equal to 1e-9 relative (the browser's libm is not this machine's); a
// figure that is zero but for rounding (a cut's peak normalised to 0 dB comes out
// as -1e-9 dB) is held to 1e-12 absolute instead.
function close(a, b) {
  if (a === b) return true;
  if (typeof a !== 'number' || typeof b !== 'number') return false;
  return Math.abs(a - b) <= Math.max(1e-9 * Math.max(Math.abs(a), Math.abs(b)), 1e-12);
}

// The first difference of two JSON values, or null.
function jsonDiff(a, b, where = '') {
  if (typeof a === 'number' && typeof b === 'number') return close(a, b) ? null : `${where}: ${a} != ${b}`;
  if (a === null || b === null || typeof a !== 'object' || typeof b !== 'object')
    return a === b ? null : `${where}: ${JSON.stringify(a)} != ${JSON.stringify(b)}`;
  if (Array.isArray(a) !== Array.isArray(b)) return `${where}: array against object`;
  const ka = Object.keys(a), kb = Object.keys(b);
  if (ka.join(',') !== kb.join(',')) return `${where}: keys ${ka.join(',')} != ${kb.join(',')}`;
  for (const k of ka) {
    const d = jsonDiff(a[k], b[k], `${where}.${k}`);
    if (d) return d;
  }
  return null;
}

// Text files: the same text between the numbers, the numbers to 1e-9.
const NUMBER = /[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g;
function textDiff(a, b) {
  const sa = a.split(NUMBER), sb = b.split(NUMBER);
  const na = a.match(NUMBER) || [], nb = b.match(NUMBER) || [];
  if (sa.length !== sb.length) return 'a different count of numbers';
  for (let i = 0; i < sa.length; i++) if (sa[i] !== sb[i]) return `text differs near ${JSON.stringify(sa[i].slice(0, 40))}`;
  for (let i = 0; i < na.length; i++)
    if (na[i] !== nb[i] && !close(Number(na[i]), Number(nb[i]))) return `number ${na[i]} != ${nb[i]}`;
  return null;
}

// Binary STL: the header and counts byte for byte, the float32 numbers to
// their own precision (a double a hair apart may round to the next float).
function stlDiff(a, b) {
  if (a.length !== b.length) return `length ${a.length} != ${b.length}`;
  if (Buffer.compare(a.subarray(0, 84), b.subarray(0, 84)) !== 0) return 'header or count differs';
  const n = a.readUInt32LE(80);
  for (let t = 0; t < n; t++) {
    const o = 84 + t * 50;
    for (let k = 0; k < 12; k++) {
      const x = a.readFloatLE(o + 4 * k), y = b.readFloatLE(o + 4 * k);
      if (x !== y && Math.abs(x - y) > 2e-7 * Math.max(Math.abs(x), Math.abs(y), 1e-3)) return `facet ${t}: ${x} != ${y}`;
    }
    if (a.readUInt16LE(o + 48) !== b.readUInt16LE(o + 48)) return `facet ${t}: attribute differs`;
  }
  return null;
}

const sameFiles = { bytes: 0, numbers: 0 };
function fileDiff(name, a, b) {
  if (Buffer.compare(a, b) === 0) {
    sameFiles.bytes++;
    return null;
  }
  sameFiles.numbers++;
  if (name.endsWith('.stl')) return stlDiff(a, b);
  return textDiff(a.toString('latin1'), b.toString('latin1'));
}

// ---- the program on this machine ----------------------------------------------------------

function optionArgs(inputs) {
  const a = [];
  for (const [k, v] of Object.entries(inputs)) a.push('--' + k, v);
  return a;
}

function tazuJson(c) {
  const r = spawnSync(TAZU, c.command.concat(optionArgs(c.inputs), ['--json']), { encoding: 'utf8' });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

function tazuExport(c) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tazu-export-'));
  spawnSync(TAZU, c.command.concat(optionArgs(c.inputs), ['--export', dir]), {
    env: { ...process.env, SOURCE_DATE_EPOCH: String(EPOCH) },
  });
  const folder = path.join(dir, c.design);
  const files = {};
  if (fs.existsSync(folder))
    for (const f of fs.readdirSync(folder)) files[f] = fs.readFileSync(path.join(folder, f));
  fs.rmSync(dir, { recursive: true, force: true });
  return files;
}

// ---- the browser ------------------------------------------------------------------------

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'tazu-chromium-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: true, args: flags });

async function openPage(fragment, errors) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 1000 });
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push('request failed: ' + r.url()));
  await page.goto(PAGE + fragment);
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  await settled(page);
  return page;
}

// The page after its last recompute: the previews and the files on it too.
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.previews === '1', { timeout: 20000 });
}

// Types each input into its field of the form, as a person would.
async function fill(page, inputs) {
  for (const [k, v] of Object.entries(inputs)) {
    const sel = `#opt-${k}`;
    await page.click(sel, { clickCount: 3 });
    await page.keyboard.press('Backspace');
    await page.type(sel, v);
  }
  await settled(page);
}

async function downloadZip(page, c) {
  const dir = path.join(OUT, 'downloads', c.design);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  await page.click('#download-all');
  const zip = path.join(dir, c.design + '.zip');
  for (let i = 0; i < 100 && !fs.existsSync(zip); i++) await new Promise((r) => setTimeout(r, 100));
  if (!fs.existsSync(zip)) return null;
  const files = {};
  for (const [name, bytes] of Object.entries(fflate.unzipSync(fs.readFileSync(zip))))
    files[name] = Buffer.from(bytes);
  return files;
}

async function familyTest(c) {
  const errors = [];
  const page = await openPage(`#design=${c.design}&epoch=${EPOCH}`, errors);
  await fill(page, c.inputs);
  const name = c.design;

  // The JSON tab against the program's JSON.
  const native = tazuJson(c);
  check(native.status === 0, `${name}: tazu --json exit ${native.status}: ${native.err}`);
  const text = await page.$eval('#tazu-json', (e) => e.textContent);
  let shown = null;
  try {
    shown = JSON.parse(text);
  } catch (e) {
    check(false, `${name}: #tazu-json is no JSON: ${text.slice(0, 200)}`);
  }
  const expected = JSON.parse(native.out);
  if (shown) {
    const d = jsonDiff(shown, expected);
    check(!d, `${name}: JSON ${d}`);
  }

  // The figures of the results table, as the page holds them.
  const figures = await page.$$eval('#figures tr', (rows) =>
    rows.map((r) => [r.dataset.key, r.querySelector('td.value').dataset.value ?? null]));
  check(figures.length === Object.keys(expected.figures).length, `${name}: ${figures.length} figures shown`);
  for (const [key, v] of figures) {
    const want = expected.figures[key];
    const got = v === null ? null : Number(v);
    check(typeof want === 'number' ? close(got, want) : v === null, `${name}: figure ${key} ${got} != ${want}`);
  }
  const checks = await page.$$eval('#check tr', (rows) => rows.map((r) => r.dataset.key));
  check(checks.join(',') === Object.keys(expected.check).join(','), `${name}: the check's figures`);
  const codes = await page.$$eval('#warnings li', (l) => l.map((x) => x.dataset.code));
  check(codes.join(',') === expected.warnings.map((w) => w.code).join(','), `${name}: warnings ${codes}`);
  // The pattern's chart, or the note on why the design has none.
  if (expected.patterns && expected.patterns.theta_deg.length)
    check(await page.$('#pattern svg path.cut-E') !== null, `${name}: no pattern chart`);
  else if (expected.patterns)
    check(await page.$('#pattern .pattern-note') !== null, `${name}: no note where the pattern has no cuts`);
  const svgs = await page.$$eval('#templates .template svg', (l) => l.length);
  const wantSvgs = Object.keys(tazuExport(c)).filter((f) => f.endsWith('.svg')).length;
  check(svgs === wantSvgs, `${name}: ${svgs} template previews, ${wantSvgs} SVG files`);

  await page.screenshot({ path: path.join(OUT, `page-${name}.png`), fullPage: true });

  // The workshop files, downloaded as one zip, against --export.
  const want = tazuExport(c);
  const got = await downloadZip(page, c);
  if (check(got !== null, `${name}: no zip downloaded`)) {
    const wantNames = Object.keys(want).map((f) => `${c.design}/${f}`).sort();
    check(Object.keys(got).sort().join(',') === wantNames.join(','), `${name}: files ${Object.keys(got)} against ${wantNames}`);
    for (const f of Object.keys(want)) {
      const g = got[`${c.design}/${f}`];
      if (!g) continue;
      const d = fileDiff(f, g, want[f]);
      check(!d, `${name}: ${f}: ${d}`);
    }
  }

  // English labels after the switch.
  await page.click('#languages button[data-lang="en"]');
  await settled(page);
  const labels = await page.$$eval('#form label', (l) => l.map((x) => x.textContent));
  const english = await page.evaluate(() => Object.keys(window.tazuPage.state.values).length >= 0 &&
    Array.from(document.querySelectorAll('#form .field')).map((f) => TAZU_TEXTS['option:' + f.dataset.option]?.en));
  check(labels.join('|') === english.join('|'), `${name}: English labels ${labels.join('|')}`);
  const figLabels = await page.$$eval('#figures td.label', (l) => l.map((x) => x.textContent));
  check(figLabels.every((l) => /^[\x20-\x7e°Ωθ—’']+$/.test(l)), `${name}: English figure labels ${figLabels.join('|')}`);
  const sentences = await page.$$eval('#warnings li .message', (l) => l.map((x) => x.textContent));
  check(sentences.every((w) => /^[\x20-\x7e°Ωθ—’']+$/.test(w) && !w.includes('{')), `${name}: English warnings ${sentences.join(' / ')}`);
  // A note whose words changed needs its pattern in web/texts.js changed too.
  const notes = await page.$$eval('#notes li', (l) => l.map((x) => x.textContent));
  check(notes.every((w) => /^[\x20-\x7e°λ]+$/.test(w)), `${name}: notes without English (web/texts.js): ${notes.join(' / ')}`);
  await page.screenshot({ path: path.join(OUT, `page-${name}-en.png`), fullPage: true });

  check(errors.length === 0, `${name}: page console: ${errors.join(' / ')}`);
  await page.close();
}

// A refusal shows the design's own message beside the field it names.
async function refusalTest() {
  const errors = [];
  const page = await openPage('#design=dish&freq=0', errors);
  const native = spawnSync(TAZU, ['dish', '--freq', '0', '--json'], { encoding: 'utf8', env: { ...process.env, LANG: 'ja_JP.UTF-8' } });
  const message = native.stderr.split('\n')[0].replace(/^tazu: /, '');
  const beside = await page.$eval('.field[data-option="freq"] .field-error', (e) => (e.hidden ? '' : e.textContent));
  check(native.status === 1 && beside.includes(message), `refusal: '${beside}' lacks '${message}'`);
  check(await page.$eval('#tazu-json', (e) => e.textContent) === '', 'refusal: JSON shown');
  check(errors.length === 0, `refusal: page console: ${errors.join(' / ')}`);
  await page.close();
}

// The print view: A4 sheets at true size, 100 mm a hundred millimetres,
// and the browser's own PDF of it one A4 page a sheet.
async function printTest(c) {
  const errors = [];
  const page = await openPage(`#design=${c.design}&epoch=${EPOCH}&` + new URLSearchParams(c.inputs), errors);
  await page.evaluate(() => window.tazuPage.showTab('print'));
  await settled(page);
  const PX = 96 / 25.4; // CSS pixels a millimetre
  const sheets = await page.$$eval('#sheets .sheet', (l) => l.map((e) => {
    const r = e.getBoundingClientRect();
    const bar = e.querySelector('.scale-bar line').getBoundingClientRect();
    return { w: r.width, h: r.height, landscape: e.classList.contains('landscape'), bar: bar.width };
  }));
  const plans = await page.evaluate(() => window.tazuPage.state.sheets.map((p) => p.tiles.length || 1));
  const name = `${c.design} print`;
  check(sheets.length > 0 && sheets.length === plans.reduce((a, b) => a + b, 0), `${name}: ${sheets.length} sheets for ${plans}`);
  for (const s of sheets) {
    const [w, h] = s.landscape ? [297, 210] : [210, 297];
    check(Math.abs(s.w - w * PX) < 0.5 && Math.abs(s.h - h * PX) < 0.5, `${name}: a sheet ${s.w / PX} x ${s.h / PX} mm`);
    check(Math.abs(s.bar - 100 * PX) < 0.5, `${name}: the scale bar is ${s.bar / PX} mm`);
  }
  // The same tiles as the program's PDF: its lines that say where a tile
  // goes, one a sheet of a tiled drawing.
  const grids = await page.$$eval('#sheets .sheet', (l) => l.map((e) => e.dataset.grid).filter((g) => g !== '1'));
  const native = path.join(OUT, `native-${c.design}.pdf`);
  fs.rmSync(native, { force: true });
  spawnSync(TAZU, c.command.concat(optionArgs(c.inputs), ['--printer', native]));
  const words = spawnSync('pdftotext', [native, '-'], { encoding: 'utf8' });
  if (words.status === 0) {
    const nativeGrids = [...words.stdout.matchAll(/（(\d+) 段 × (\d+) 列、全 (\d+) 枚）/g)].map((m) => `${m[1]}x${m[2]}/${m[3]}`);
    // The page estimates the header's and the labels' heights where the PDF
    // measures them with its fonts, so where upright and landscape take the
    // same number of sheets the two may turn a drawing differently: then the
    // count must agree and the grid be the same one turned.
    const turned = (g) => g.replace(/^(\d+)x(\d+)/, '$2x$1');
    const same = grids.length === nativeGrids.length &&
      grids.every((g, k) => g === nativeGrids[k] || turned(g) === nativeGrids[k]);
    check(same, `${name}: tiles ${grids} against the PDF's ${nativeGrids}`);
    if (same && grids.join(',') !== nativeGrids.join(',')) console.log(`${name}: turned against the PDF (${grids[0]} against ${nativeGrids[0]})`);
  }
  const pdf = path.join(OUT, `print-${c.design}.pdf`);
  fs.writeFileSync(pdf, await page.pdf({ preferCSSPageSize: true, printBackground: true }));
  await page.screenshot({ path: path.join(OUT, `print-${c.design}.png`), fullPage: true });
  const info = spawnSync('pdfinfo', ['-f', '1', '-l', '999', pdf], { encoding: 'utf8' });
  if (info.status === 0) {
    const sizes = [...info.stdout.matchAll(/Page +\d+ size: +([\d.]+) x ([\d.]+) pts/g)].map((m) => [Number(m[1]), Number(m[2])]);
    check(sizes.length === sheets.length, `${name}: the browser's PDF has ${sizes.length} pages for ${sheets.length} sheets`);
    sizes.forEach(([w, h], i) => {
      const [sw, sh] = sheets[i] && sheets[i].landscape ? [842, 595] : [595, 842];
      check(Math.abs(w - sw) < 2 && Math.abs(h - sh) < 2, `${name}: PDF page ${i + 1} is ${w} x ${h} pt`);
    });
  }
  check(errors.length === 0, `${name}: page console: ${errors.join(' / ')}`);
  await page.close();
}

// The terminal's output for keys typed one at a time: the program on a
// pseudo-terminal (UTF-8), in a folder of its own for its printer file.
function terminalRun(keys) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'tazu-pty-'));
  const script = `
import os, pty, sys, time, select
keys = [k.encode('latin-1') for k in sys.argv[2:]]
pid, fd = pty.fork()
if pid == 0:
    os.execve(sys.argv[1], [sys.argv[1]], dict(os.environ, LANG='C.UTF-8', LC_ALL='C.UTF-8', TERM='xterm'))
out = b''
def drain(t):
    global out
    end = time.time() + t
    while time.time() < end:
        r, _, _ = select.select([fd], [], [], 0.02)
        if r:
            try:
                b = os.read(fd, 65536)
            except OSError:
                return False
            if not b:
                return False
            out += b
    return True
drain(0.3)
for k in keys:
    os.write(fd, k)
    if not drain(0.15):
        break
while drain(0.2):
    pass
os.waitpid(pid, 0)
sys.stdout.buffer.write(out)
`;
  const r = spawnSync('/usr/bin/python3', ['-c', script, TAZU, ...keys], { cwd: dir });
  const prn = path.join(dir, 'tazu.prn');
  const printed = fs.existsSync(prn) ? fs.readFileSync(prn) : Buffer.alloc(0);
  fs.rmSync(dir, { recursive: true, force: true });
  return { screen: r.stdout, printed };
}

// The console panel given the README's pipe example, a key at a time: the
// terminal's screen and the printer's report, byte for byte.
async function consoleTest() {
  const keys = ['1', '\r', '\r', '\r', '\r', '\r', '\r', 'y', '\r', '\x1b', '9', '9', '\r'];
  const errors = [];
  const page = await openPage('#design=dish', errors);
  await page.evaluate(() => window.tazuPage.showTab('console'));
  await page.waitForFunction(() => window.tazuPage.konsole.core !== null, { timeout: 20000 });
  for (const k of keys) {
    await page.evaluate((k) => window.tazuPage.consoleSend(k), k);
    await new Promise((r) => setTimeout(r, 40));
  }
  await page.waitForFunction(() => document.body.dataset.consoleEnded === '1', { timeout: 20000 }).catch(() => {});
  const shown = Buffer.from(await page.evaluate(() => window.tazuPage.konsole.screen));
  const report = Buffer.from(await page.evaluate(() => Array.from(window.tazuPage.konsole.report.flatMap((r) => Array.from(r)))));
  const text = await page.evaluate(() => {
    const b = window.tazuPage.konsole.term.buffer.active;
    const lines = [];
    for (let i = 0; i < b.length; i++) lines.push(b.getLine(i).translateToString(true));
    return lines.join('\n');
  });
  // The terminal draws on the next frames.
  await page.evaluate(() => {
    window.tazuPage.konsole.term.scrollToBottom();
    return new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)));
  });
  await new Promise((ok) => setTimeout(ok, 200));
  await page.screenshot({ path: path.join(OUT, 'console.png'), fullPage: true });
  const native = terminalRun(keys);
  // A pseudo-terminal turns each line end into CR LF, as the panel's
  // terminal does (convertEol).
  const nativeScreen = native.screen.toString('utf8').replace(/\r\n/g, '\n');
  fs.writeFileSync(path.join(OUT, 'console-page.txt'), shown);
  fs.writeFileSync(path.join(OUT, 'console-terminal.txt'), nativeScreen);
  check(shown.toString('utf8') === nativeScreen, `console: the screen differs from the terminal's (${shown.length} bytes against ${native.screen.length})`);
  check(Buffer.compare(report, native.printed) === 0, `console: the report differs from tazu.prn (${report.length} bytes against ${native.printed.length})`);
  check(text.includes('周波数') && text.includes('99'), 'console: the screen shows no dialog');
  fs.writeFileSync(path.join(OUT, 'console-buffer.txt'), text);
  check(errors.length === 0, `console: page console: ${errors.join(' / ')}`);
  await page.close();
}

// The same page from a static server (on this machine's loopback): it
// fetches nothing besides itself.
async function serverTest() {
  const http = await import('node:http');
  const body = fs.readFileSync(args.page);
  const requests = [];
  const server = http.createServer((req, res) => {
    requests.push(req.url);
    if (req.url.split('?')[0] !== '/tazu.html') {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    res.end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const errors = [];
  const page = await browser.newPage();
  page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(`http://127.0.0.1:${server.address().port}/tazu.html#design=patch&freq=2.45`);
  await page.waitForFunction(() => document.body.dataset.ready === '1', { timeout: 20000 });
  const json = JSON.parse(await page.$eval('#tazu-json', (e) => e.textContent));
  check(json.inputs.freq_ghz === 2.45, 'server: the design of the address');
  check(requests.every((u) => u === '/tazu.html'), `server: the page asked for ${requests.join(', ')}`);
  check(errors.length === 0, `server: page console: ${errors.join(' / ')}`);
  await page.close();
  server.close();
}

const only = args.only;
try {
  for (const c of CASES) if (!only || only === c.design) await familyTest(c);
  if (!only || only === 'refusal') await refusalTest();
  for (const c of CASES) if (!only || only === 'print') await printTest(c);
  if (!only || only === 'console') await consoleTest();
  if (!only || only === 'server') await serverTest();
} catch (e) {
  check(false, `exception: ${e && e.stack ? e.stack : e}`);
} finally {
  await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(`workshop files: ${sameFiles.bytes} the same byte for byte, ${sameFiles.numbers} compared by their numbers`);
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
