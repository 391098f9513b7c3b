// The page: a form for each design made from the command line's option
// table, the design computed by the program's own command line (compiled to
// WebAssembly) on every change, its JSON, figures, check, pattern,
// templates and files; the print view and the console.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const el = (tag, attrs, ...children) => {
    const e = document.createElement(tag);
    for (const [k, v] of Object.entries(attrs || {})) {
      if (k === 'class') e.className = v;
      else if (k === 'text') e.textContent = v;
      else e.setAttribute(k, v);
    }
    for (const c of children) e.append(c);
    return e;
  };
  const SVG_NS = 'http://www.w3.org/2000/svg';
  const svgEl = (tag, attrs) => {
    const e = document.createElementNS(SVG_NS, tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    return e;
  };

  const state = {
    core: null,
    table: null, // the command table, from the program
    design: 'dish', // the JSON's design name of the command shown
    lang: 'ja',
    values: {}, // option name without dashes -> text typed
    epoch: null, // &epoch=SECONDS: the files' date
    json: null, // the last JSON
    files: [], // the last export set: {name, bytes}
    folder: '', // the export set's folder name
    timings: [], // ms of the last recomputes
    solids: {}, // design -> its set has a 3D-printed horn (the form asks its wall)
  };

  // ---- the program ----------------------------------------------------------

  // Runs the command line with args (no "tazu"); with files, the workshop
  // files come back as bytes instead of going to a folder; with
  // figuresOnly, no far-field cuts are worked out (the JSON has none).
  function runProgram(args, files, epoch, figuresOnly) {
    const core = state.core;
    const status = core.ccall('tazu_run', 'number', ['string', 'string', 'number', 'number', 'number'],
      [JSON.stringify(args), state.lang, epoch == null ? -1 : epoch, files ? 1 : 0, figuresOnly ? 1 : 0]);
    const out = core.ccall('tazu_out', 'string', [], []);
    const err = core.ccall('tazu_err', 'string', [], []);
    const list = [];
    if (files) {
      const n = core.ccall('tazu_file_count', 'number', [], []);
      for (let i = 0; i < n; i++) {
        const name = core.ccall('tazu_file_name', 'string', ['number'], [i]);
        const ptr = core.ccall('tazu_file_data', 'number', ['number'], [i]);
        const size = core.ccall('tazu_file_size', 'number', ['number'], [i]);
        list.push({ name, bytes: core.HEAPU8.slice(ptr, ptr + size) });
      }
    }
    return { status, out, err, files: list };
  }

  function command() {
    return state.table.commands.find((c) => c.design === state.design) || state.table.commands[0];
  }

  const optionKey = (o) => o.name.replace(/^--/, '');

  // The command line of the form: the command's words and each option typed.
  function commandArgs() {
    const c = command();
    const args = c.name.split(' ');
    for (const o of c.options.concat(state.table.globals)) {
      const k = optionKey(o);
      const v = state.values[k];
      if (v === undefined || v === '' || v === false) continue;
      if (o.kind === 'flag') args.push(o.name);
      else args.push(o.name, String(v));
    }
    return args;
  }

  // ---- texts ----------------------------------------------------------------

  const t = (key, fallback) => {
    const s = tazuText(key, state.lang);
    return s == null ? (fallback === undefined ? key.replace(/^[a-z]+:/, '') : fallback) : s;
  };

  function applyTexts() {
    document.documentElement.lang = state.lang;
    for (const e of document.querySelectorAll('[data-text]')) e.textContent = t(e.dataset.text);
    for (const b of document.querySelectorAll('#languages button'))
      b.classList.toggle('active', b.dataset.lang === state.lang);
    document.title = 'tazu — ' + t('design:' + state.design);
  }

  // The unit of a JSON name: its last word when the table knows it.
  function unitOf(key) {
    const m = /_([a-z]+)$/.exec(key);
    return m && TAZU_TEXTS['unit:' + m[1]] ? t('unit:' + m[1]) : '';
  }

  const ARG_UNITS = { GHZ: 'ghz', MM: 'mm', DB: 'db', 'LOW:HIGH': 'ghz' };

  // A figure as the page shows it: six significant digits at most.
  function shown(v) {
    if (v === null || v === undefined) return t('ui:none');
    if (typeof v !== 'number') return String(v);
    if (Number.isInteger(v)) return String(v);
    return String(Number(v.toPrecision(6)));
  }

  // ---- the form -------------------------------------------------------------

  function buildDesignPick() {
    const s = $('design');
    s.textContent = '';
    for (const c of state.table.commands)
      s.append(el('option', { value: c.design, text: t('design:' + c.design, c.summary) }));
    s.value = state.design;
  }

  function buildForm() {
    const form = $('form');
    form.textContent = '';
    const c = command();
    // The wall of a 3D-printed horn, for the designs whose set has one.
    const solids = state.solids[c.design];
    const options = c.options.concat(state.table.globals.filter((g) => solids && g.name === '--wall'));
    for (const o of options) {
      const k = optionKey(o);
      const id = 'opt-' + k;
      const label = el('label', { for: id, text: t('option:' + k, o.help) });
      let input;
      if (o.kind === 'word') {
        input = el('select', { id, name: k });
        input.append(el('option', { value: '', text: o.start_words ? o.start_words + ' (' + t('ui:default') + ')' : '' }));
        for (const w of o.arg.split('|')) input.append(el('option', { value: w, text: w }));
      } else if (o.kind === 'flag') {
        input = el('input', { id, name: k, type: 'checkbox' });
      } else {
        input = el('input', { id, name: k, type: 'text', inputmode: o.kind === 'range' ? 'text' : 'decimal' });
        const d = o.start_words != null ? defaultWords(o.start_words) : o.start != null ? String(o.start) : '';
        if (d) input.placeholder = d;
      }
      const v = state.values[k];
      if (o.kind === 'flag') input.checked = !!v;
      else if (v !== undefined) input.value = v;
      input.addEventListener('input', () => {
        state.values[k] = o.kind === 'flag' ? input.checked : input.value;
        if (state.values[k] === '' || state.values[k] === false) delete state.values[k];
        writeAddress();
        recompute();
      });
      const unit = el('span', { class: 'unit', text: ARG_UNITS[o.arg] ? t('unit:' + ARG_UNITS[o.arg]) : '' });
      const field = el('div', { class: 'field', 'data-option': k }, label, input, unit);
      field.append(el('p', { class: 'field-error', hidden: '' }));
      form.append(field);
    }
  }

  function defaultWords(words) {
    const key = 'default:' + words;
    return TAZU_TEXTS[key] ? t(key) : words;
  }

  // The design's refusal beside the fields it names (or under the form).
  function showRefusal(status, err) {
    for (const f of document.querySelectorAll('#form .field')) {
      f.classList.remove('refused');
      const p = f.querySelector('.field-error');
      p.hidden = true;
      p.textContent = '';
    }
    const general = $('form-error');
    general.hidden = true;
    general.textContent = '';
    if (status === 0) return;
    const lines = err.split('\n').filter((l) => l.startsWith('tazu: ')).map((l) => l.slice(6));
    const text = lines.join('\n');
    const named = [];
    for (const m of text.matchAll(/--([a-z][a-z-]*)/g)) if (!named.includes(m[1])) named.push(m[1]);
    const fields = named.map((k) => document.querySelector(`#form .field[data-option="${k}"]`)).filter(Boolean);
    if (!fields.length) {
      general.textContent = text;
      general.hidden = false;
      return;
    }
    for (const f of fields) f.classList.add('refused');
    const p = fields[0].querySelector('.field-error');
    p.textContent = text;
    p.hidden = false;
  }

  // ---- the results ----------------------------------------------------------

  function figureRows(table, obj, prefix, designOf) {
    table.textContent = '';
    for (const [key, v] of Object.entries(obj || {})) {
      const tr = el('tr', { 'data-key': key });
      tr.append(el('td', { class: 'label', text: t(prefix + key, t('figure:' + key)) }));
      const td = el('td', { class: 'value', text: shown(v) });
      if (typeof v === 'number') td.dataset.value = String(v);
      tr.append(td, el('td', { class: 'unit', text: v === null ? '' : unitOf(key) }));
      if (designOf) {
        const d = designOf(key);
        tr.append(el('td', { class: 'design', text: d == null ? '' : `(${t('ui:design-value')} ${shown(d)})` }));
      }
      table.append(tr);
    }
  }

  // {name} in an English warning: the figure of that name.
  function fillIn(text, json) {
    return text.replace(/\{([a-z0-9_]+)\}/g, (m, name) => {
      for (const part of ['check', 'inputs', 'figures'])
        if (json[part] && name in json[part]) return shown(json[part][name]);
      return m;
    });
  }

  // Everything of the design but its pattern, which comes after.
  function showFigures(json) {
    figureRows($('figures'), json ? json.figures : {}, 'figure:');
    figureRows($('check'), json ? json.check : {}, 'check:');
    const w = $('warnings');
    w.textContent = '';
    for (const warning of (json && json.warnings) || []) {
      const li = el('li', { 'data-code': warning.code });
      li.append(el('span', { class: 'code', text: '[' + warning.code + '] ' }));
      const en = state.lang === 'en' && TAZU_TEXTS['warning:' + warning.code];
      li.append(el('span', { class: 'message', text: en ? fillIn(en.en, json) : warning.message }));
      if (en) li.append(el('span', { class: 'original', text: warning.message }));
      w.append(li);
    }
    $('warnings-block').hidden = !(json && json.warnings && json.warnings.length);
    const n = $('notes');
    n.textContent = '';
    for (const note of (json && json.notes) || []) {
      const li = el('li', { class: 'note', text: tazuNote(note, state.lang) });
      if (state.lang === 'en') li.title = note;
      n.append(li);
    }
    $('notes-block').hidden = !(json && json.notes && json.notes.length);
    const rows = $('rows');
    rows.textContent = '';
    const list = (json && json.rows) || [];
    $('rows-block').hidden = !list.length;
    if (list.length) {
      const keys = Object.keys(list[0]);
      const head = el('tr');
      for (const k of keys) head.append(el('th', { text: t('figure:' + k) + (unitOf(k) ? ' ' + unitOf(k) : '') }));
      rows.append(head);
      for (const r of list) {
        const tr = el('tr');
        for (const k of keys) tr.append(el('td', { text: shown(r[k]) }));
        rows.append(tr);
      }
    }
  }

  // The far-field cuts: E and H planes in dB against the angle.
  function patternChart(p, title) {
    const W = 480, H = 260, L = 44, R = 10, T = 22, B = 30;
    const theta = p.theta_deg || [];
    if (!theta.length) return null;
    const lo = theta[0], hi = theta[theta.length - 1];
    const floor = -40;
    const x = (a) => L + ((a - lo) / (hi - lo || 1)) * (W - L - R);
    const y = (db) => T + (Math.min(0, Math.max(floor, db)) / floor) * (H - T - B);
    const svg = svgEl('svg', { viewBox: `0 0 ${W} ${H}`, class: 'pattern-chart' });
    svg.append(Object.assign(svgEl('text', { x: L, y: 14, 'font-size': 12 }), { textContent: title }));
    for (let db = 0; db >= floor; db -= 10) {
      svg.append(svgEl('line', { x1: L, x2: W - R, y1: y(db), y2: y(db), stroke: '#ddd' }));
      svg.append(Object.assign(svgEl('text', { x: L - 4, y: y(db) + 4, 'font-size': 10, 'text-anchor': 'end' }), { textContent: db }));
    }
    const span = hi - lo;
    const step = span > 200 ? 60 : span > 90 ? 30 : span > 40 ? 10 : span > 15 ? 5 : span > 6 ? 2 : 1;
    for (let a = Math.ceil(lo / step) * step; a <= hi; a += step) {
      svg.append(svgEl('line', { x1: x(a), x2: x(a), y1: T, y2: H - B, stroke: '#eee' }));
      svg.append(Object.assign(svgEl('text', { x: x(a), y: H - B + 14, 'font-size': 10, 'text-anchor': 'middle' }), { textContent: a + '°' }));
    }
    const cut = (values, colour, name, n) => {
      if (!values) return;
      let d = '';
      values.forEach((v, i) => {
        if (v === null || !isFinite(v)) return;
        d += (d ? ' L' : 'M') + x(theta[i]).toFixed(1) + ' ' + y(v).toFixed(1);
      });
      svg.append(svgEl('path', { d, fill: 'none', stroke: colour, 'stroke-width': 1.5, class: 'cut-' + name }));
      svg.append(Object.assign(svgEl('text', { x: W - R - 60, y: T + 14 * n, 'font-size': 11, fill: colour }), { textContent: name + (state.lang === 'ja' ? ' 面' : ' plane') }));
    };
    cut(p.e_plane_db, '#c33', 'E', 1);
    cut(p.h_plane_db, '#33c', 'H', 2);
    return svg;
  }

  function showPattern(json) {
    const box = $('pattern');
    box.textContent = '';
    const charts = [];
    if (json && json.patterns) charts.push([json.patterns, t('ui:pattern')]);
    if (json && json.feed_patterns) charts.push([json.feed_patterns, t('ui:feed-pattern', 'feed')]);
    for (const [p, title] of charts) {
      const c = patternChart(p, title);
      if (c) box.append(c);
      // No cuts: why, as the JSON says.
      else if (p.note) box.append(el('p', { class: 'pattern-note', text: title + ': ' + tazuNote(p.note, state.lang) }));
    }
    $('pattern-block').hidden = !charts.length;
  }

  const sameBytes = (a, b) => {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  };

  function showFiles() {
    const tpl = $('templates');
    // The previews shown, by file: a drawing whose bytes did not change
    // keeps its element.
    const kept = new Map();
    for (const box of tpl.children) kept.set(box.dataset.file, box);
    tpl.textContent = '';
    const files = $('files');
    files.textContent = '';
    for (const f of state.files) {
      if (f.name.endsWith('.svg')) {
        const old = kept.get(f.name);
        if (old && sameBytes(old.tazuBytes, f.bytes)) {
          tpl.append(old);
          files.append(downloadButton(f));
          continue;
        }
        const box = el('div', { class: 'template', 'data-file': f.name });
        box.tazuBytes = f.bytes;
        box.append(el('div', { class: 'name', text: f.name }));
        const doc = new DOMParser().parseFromString(new TextDecoder().decode(f.bytes), 'image/svg+xml');
        const svg = doc.documentElement;
        if (svg && svg.nodeName === 'svg') {
          svg.removeAttribute('width');
          svg.removeAttribute('height');
          box.append(document.importNode(svg, true));
        }
        tpl.append(box);
      }
      files.append(downloadButton(f));
    }
    if (state.files.length) {
      const all = el('button', { type: 'button', id: 'download-all', text: t('ui:download-all') });
      all.addEventListener('click', downloadAll);
      files.append(el('br'), all);
    } else {
      files.append(el('p', { text: t('ui:no-files') }));
    }
  }

  function downloadButton(f) {
    const b = el('button', { type: 'button', class: 'download', 'data-file': f.name, text: f.name });
    b.addEventListener('click', () => download(f.name));
    return b;
  }

  // ---- the print view: A4 sheets at true size --------------------------------

  const PT = 25.4 / 72; // mm a point

  function sheetText(x, y, size_pt, text, attrs) {
    const e = svgEl('text', Object.assign({ x, y, 'font-size': (size_pt * PT).toFixed(3) }, attrs || {}));
    e.textContent = text;
    return e;
  }

  // Text set in a width, mm: lines broken where the estimate of its width
  // (half-width characters half an em, others one) passes it.
  function sheetLines(x, y, size_pt, text, width) {
    const em = size_pt * PT;
    const g = svgEl('g');
    let line = '', w = 0, row = 0;
    const flush = () => {
      g.append(sheetText(x, y + row * 1.2 * em, size_pt, line));
      row++;
      line = '';
      w = 0;
    };
    for (const ch of text) {
      const cw = ch.charCodeAt(0) < 0x80 ? 0.5 * em : em;
      if (w + cw > width && line) flush();
      line += ch;
      w += cw;
    }
    if (line) flush();
    return g;
  }

  // Where a tile goes, as the printed sheets say it.
  function whereText(r, c, rows, cols, sheets) {
    if (sheets <= 1) return state.lang === 'ja' ? '縮尺 1:1' : 'Scale 1:1';
    return state.lang === 'ja'
      ? `縮尺 1:1  貼り合わせ図 ${r + 1} 段目・${c + 1} 列目（${rows} 段 × ${cols} 列、全 ${sheets} 枚）。右隣・下隣の紙は枠の線で切り、点線に合わせて ⊕ 印を重ねて貼る`
      : `Scale 1:1  tile row ${r + 1}, column ${c + 1} (${rows} × ${cols}, ${sheets} sheets). Cut the right and lower neighbours along the frame and lay their ⊕ marks on these.`;
  }

  function showSheetsOnce() {
    if (state.sheetsShown) return;
    state.sheetsShown = true;
    showSheets();
  }

  function showSheets() {
    const box = $('sheets');
    box.textContent = '';
    for (const plan of state.sheets || []) {
      const file = state.files.find((f) => f.name === plan.file);
      if (!file) continue;
      const doc = new DOMParser().parseFromString(new TextDecoder().decode(file.bytes), 'image/svg+xml');
      const drawing = doc.documentElement;
      const [ex0, , , ey1] = plan.svg_extent;
      const M = plan.margin, W = plan.width, H = plan.height;
      const tiled = plan.tiles.length > 1 || plan.rows * plan.cols > 1;
      const all = plan.tiles.length;
      const pages = plan.too_big ? [{ row: 0, col: 0, window: null }] : plan.tiles;
      for (const tile of pages) {
        const sheet = el('div', { class: 'sheet' + (plan.landscape ? ' landscape' : ''), 'data-file': plan.file,
          'data-grid': tiled ? `${plan.rows}x${plan.cols}/${all}` : '1' });
        const svg = svgEl('svg', { width: W + 'mm', height: H + 'mm', viewBox: `0 0 ${W} ${H}` });
        svg.append(sheetText(M, M + 4.2, 12, plan.name));
        if (tiled) svg.append(sheetText(W - M - 26, M + 4.2, 12, state.lang === 'ja' ? `${tile.row + 1} 段 ${tile.col + 1} 列` : `row ${tile.row + 1} col ${tile.col + 1}`));
        svg.append(sheetLines(M, M + 6.5 + 3.2, 9, plan.caption, plan.window_width));
        svg.append(sheetLines(M, plan.where_top + 2.6, 7.5, whereText(tile.row, tile.col, plan.rows, plan.cols, all), plan.window_width));
        if (plan.too_big) {
          svg.append(sheetText(M, plan.window_top + 8, 10, t('ui:too-big')));
        } else {
          const [x0, , , y1] = tile.window;
          const inner = svgEl('svg', {
            x: M, y: plan.window_top, width: plan.window_width, height: plan.window_height,
            viewBox: `${x0 - ex0} ${ey1 - y1} ${plan.window_width} ${plan.window_height}`,
            class: 'window',
          });
          for (const child of Array.from(drawing.childNodes)) inner.append(document.importNode(child, true));
          svg.append(inner);
          if (tiled) {
            // Register marks in the middle of every overlap, where they fall
            // together on both sheets (as the PDF has them).
            const [sx, sy] = plan.start;
            const stepX = plan.window_width - plan.overlap, stepY = plan.window_height - plan.overlap;
            const at = (x, y) => [M + (x - x0), plan.window_top + (y1 - y)];
            const marks = svgEl('g', { class: 'register', fill: 'none', stroke: '#000', 'stroke-width': 0.1 });
            const mark = (x, y) => {
              const [px, py] = at(x, y);
              if (px < M || px > M + plan.window_width || py < plan.window_top || py > plan.window_top + plan.window_height) return;
              marks.append(svgEl('circle', { cx: px, cy: py, r: 2 }));
              marks.append(svgEl('path', { d: `M${px - 3.5} ${py} H${px + 3.5} M${px} ${py - 3.5} V${py + 3.5}` }));
            };
            for (let k = 1; k < plan.cols; k++)
              for (let j = 0; j < plan.rows; j++)
                for (const q of [0.25, 0.75]) mark(sx + k * stepX + plan.overlap / 2, sy - j * stepY - q * plan.window_height);
            for (let j = 1; j < plan.rows; j++)
              for (let k = 0; k < plan.cols; k++)
                for (const q of [0.25, 0.75]) mark(sx + k * stepX + q * plan.window_width, sy - j * stepY - plan.overlap / 2);
            svg.append(marks);
            svg.append(svgEl('rect', { x: M, y: plan.window_top, width: plan.window_width, height: plan.window_height, fill: 'none', stroke: '#000', 'stroke-width': 0.1 }));
            const dots = { stroke: '#737373', 'stroke-width': 0.2, 'stroke-dasharray': '0.4 0.8' };
            if (tile.col + 1 < plan.cols) {
              const x = M + plan.window_width - plan.overlap;
              svg.append(svgEl('line', Object.assign({ x1: x, x2: x, y1: plan.window_top, y2: plan.window_top + plan.window_height }, dots)));
            }
            if (tile.row + 1 < plan.rows) {
              const y = plan.window_top + plan.window_height - plan.overlap;
              svg.append(svgEl('line', Object.assign({ x1: M, x2: M + plan.window_width, y1: y, y2: y }, dots)));
            }
          }
        }
        // The 100 mm scale bar: measure it to check the print's scale.
        const y = H - M - 9, x = M;
        const bar = svgEl('g', { class: 'scale-bar', stroke: '#000', 'stroke-width': 0.2 });
        bar.append(svgEl('line', { x1: x, x2: x + 100, y1: y, y2: y }));
        for (let i = 0; i <= 100; i += 10) bar.append(svgEl('line', { x1: x + i, x2: x + i, y1: y, y2: y - (i % 50 === 0 ? 3 : 1.8) }));
        svg.append(bar);
        svg.append(sheetText(x - 0.8, y + 3.2, 7, '0'), sheetText(x + 48.6, y + 3.2, 7, '50'), sheetText(x + 99.2, y + 3.2, 7, '100 mm'));
        svg.append(sheetText(x + 114, y - 3.5, 8, state.lang === 'ja' ? '100% (実寸) で印刷して下さい。' : 'Print at 100 % (true size).'));
        svg.append(sheetText(x + 114, y + 0.5, 8, state.lang === 'ja' ? '左の目盛りが 100 mm あることを確かめて下さい。' : 'Check that the bar at the left is 100 mm.'));
        sheet.append(svg);
        box.append(sheet);
      }
    }
  }

  // ---- the console: the interactive program on a terminal ---------------------

  // A script the page keeps deflated, as base64, in the element id.
  function packedText(id) {
    const b64 = $(id).textContent.replace(/\s+/g, '');
    const bin = atob(b64);
    const bytes = new Uint8Array(bin.length);
    for (let i = 0; i < bin.length; i++) bytes[i] = bin.charCodeAt(i);
    return fflate.strFromU8(fflate.inflateSync(bytes));
  }

  // A program of its own (a second instance of the WebAssembly), so that
  // the form's runs never meet a dialog waiting for a key.
  const PAUSE = 256; // after the bytes the terminal sent at once
  const konsole = {
    term: null,
    core: null,
    queue: [],
    waiter: null,
    screen: [], // every byte shown, for the tests
    report: [], // the printer's bytes of each report
    running: false,
  };

  function consoleSend(text) {
    for (const b of new TextEncoder().encode(text)) konsole.queue.push(b);
    konsole.queue.push(PAUSE);
    if (konsole.waiter) {
      const w = konsole.waiter;
      konsole.waiter = null;
      w(konsole.queue.shift());
    }
  }

  async function consoleStart() {
    if (konsole.running) return;
    konsole.running = true;
    konsole.queue = [];
    konsole.screen = [];
    if (!konsole.term) {
      // The terminal's script, kept as text in the page until now.
      if (!window.Terminal) new Function(packedText('xterm-src')).call(window);
      konsole.term = new window.Terminal({ cols: 80, rows: 25, convertEol: true, fontFamily: 'monospace' });
      konsole.term.open($('console'));
      konsole.term.onData((d) => consoleSend(d));
    }
    konsole.term.reset();
    if (!window.TazuConsoleCore) {
      // The console's program: its glue kept as text in the page until now.
      window.TazuConsoleCore = new Function(packedText('tazu-console-core') + '\nreturn TazuConsoleCore;')();
    }
    konsole.core = await window.TazuConsoleCore({
      tazuNextByte: () => (konsole.queue.length ? Promise.resolve(konsole.queue.shift()) : new Promise((r) => (konsole.waiter = r))),
      tazuBytesWaiting: () => (konsole.queue.some((b) => b !== PAUSE) ? 1 : 0),
      tazuScreen: (bytes) => {
        for (const b of bytes) konsole.screen.push(b);
        konsole.term.write(bytes);
      },
      tazuReport: (bytes) => {
        konsole.report.push(bytes);
        $('report').textContent = konsole.report.map((r) => new TextDecoder('shift_jis').decode(r)).join('');
        $('report-block').hidden = false;
      },
    });
    konsole.term.focus();
    await konsole.core.ccall('tazu_console', 'number', ['number'], [0], { async: true });
    konsole.running = false;
    konsole.term.write('\r\n[' + (state.lang === 'ja' ? '終了' : 'ended') + ']\r\n');
    document.body.dataset.consoleEnded = '1';
  }

  function consoleRestart() {
    if (konsole.running) {
      // End the input: the program leaves as after 99.
      konsole.queue = [];
      if (konsole.waiter) {
        const w = konsole.waiter;
        konsole.waiter = null;
        w(-1);
      }
      konsole.queue.push(-1);
      const again = () => (konsole.running ? setTimeout(again, 20) : consoleStart());
      again();
    } else consoleStart();
  }

  function saveReport() {
    const total = konsole.report.reduce((n, r) => n + r.length, 0);
    const all = new Uint8Array(total);
    let at = 0;
    for (const r of konsole.report) {
      all.set(r, at);
      at += r.length;
    }
    save('tazu.prn', all);
  }

  // ---- recomputing ------------------------------------------------------------

  // fn after the next frame is drawn (or soon, where no frame comes: a
  // page in the background); a later call to later() drops it.
  function later(fn) {
    const token = (state.later = (state.later || 0) + 1);
    let done = false;
    const go = () => {
      if (done || token !== state.later) return;
      done = true;
      fn();
    };
    requestAnimationFrame(() => setTimeout(go, 0));
    setTimeout(go, 100);
  }

  const parsed = (r) => {
    if (r.status === 2 || !r.out) return null;
    try {
      return JSON.parse(r.out);
    } catch (e) {
      return null;
    }
  };

  // The design of the form computed again and shown: the figures first, by
  // a run that works out no far-field cuts; after they are drawn, the whole
  // run with the files: the pattern, the JSON, the previews (while one
  // types, only the last change's).  The sheets when the print view is open.
  function recompute() {
    const t0 = performance.now();
    const args = commandArgs().concat(['--json']);
    const r = runProgram(args, false, state.epoch, true);
    performance.mark('tazu-run');
    showRefusal(r.status, r.err);
    showFigures(parsed(r));
    performance.mark('tazu-results');
    state.folder = command().design;
    state.sheetsShown = false;
    state.previewsDue = true;
    document.body.dataset.previews = '0';
    later(() => {
      if (!document.body.dataset.shown) document.body.dataset.shown = String(performance.now());
      const whole = runProgram(args, true, state.epoch);
      state.json = parsed(whole);
      $('tazu-json').textContent = whole.out;
      showPattern(state.json);
      state.files = whole.files;
      // A design whose set has a horn to print keeps the field for its wall.
      if (whole.files.some((f) => f.name.endsWith('.stl')) && !state.solids[state.design]) {
        state.solids[state.design] = true;
        buildForm();
      }
      state.sheets = whole.status === 2 ? [] : JSON.parse(state.core.ccall('tazu_sheets', 'string', [], []));
      showFiles();
      state.previewsDue = false;
      if ($('tab-print').classList.contains('active')) showSheetsOnce();
      document.body.dataset.previews = '1';
    });
    state.timings.push(performance.now() - t0);
    if (state.timings.length > 50) state.timings.shift();
    document.body.dataset.status = String(r.status);
    document.body.dataset.ready = '1';
  }

  // ---- downloads --------------------------------------------------------------

  // The export set as it is at this moment: its dates now, or the address's epoch.
  function filesNow() {
    const epoch = state.epoch != null ? state.epoch : Math.floor(Date.now() / 1000);
    return runProgram(commandArgs(), true, epoch).files;
  }

  function save(name, bytes, type) {
    const url = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    const a = el('a', { href: url, download: name });
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function download(name) {
    const f = filesNow().find((x) => x.name === name);
    if (f) save(name, f.bytes);
  }

  function downloadAll() {
    const files = filesNow();
    const epoch = state.epoch != null ? state.epoch : Math.floor(Date.now() / 1000);
    const entries = {};
    for (const f of files) entries[state.folder + '/' + f.name] = [f.bytes, { mtime: new Date(epoch * 1000) }];
    save(state.folder + '.zip', fflate.zipSync(entries, { level: 6 }), 'application/zip');
  }

  // ---- the address ------------------------------------------------------------

  function readAddress() {
    const params = new URLSearchParams(location.hash.replace(/^#/, ''));
    const d = params.get('design');
    state.design = state.table.commands.some((c) => c.design === d) ? d : 'dish';
    state.values = {};
    state.epoch = null;
    for (const [k, v] of params) {
      if (k === 'design') continue;
      if (k === 'epoch') state.epoch = /^\d+$/.test(v) ? Number(v) : null;
      else if (k === 'lang') state.lang = v === 'en' ? 'en' : 'ja';
      else state.values[k] = v === '' ? true : v;
    }
  }

  function writeAddress() {
    const params = new URLSearchParams();
    params.set('design', state.design);
    for (const [k, v] of Object.entries(state.values)) params.set(k, v === true ? '' : v);
    if (state.epoch != null) params.set('epoch', String(state.epoch));
    if (state.lang !== 'ja') params.set('lang', state.lang);
    history.replaceState(null, '', '#' + params.toString());
  }

  // ---- tabs and language --------------------------------------------------------

  function showTab(name) {
    for (const b of document.querySelectorAll('#tabs button')) b.classList.toggle('active', b.dataset.tab === name);
    for (const s of document.querySelectorAll('.tab')) s.classList.toggle('active', s.id === 'tab-' + name);
    if (name === 'console') consoleStart();
    if (name === 'print' && !state.previewsDue) showSheetsOnce();
  }

  function setLanguage(lang) {
    state.lang = lang;
    writeAddress();
    applyTexts();
    buildDesignPick();
    buildForm();
    recompute();
  }

  function setDesign(design) {
    state.design = design;
    state.values = {};
    writeAddress();
    applyTexts();
    buildForm();
    recompute();
  }

  async function start() {
    performance.mark('tazu-start');
    state.core = await TazuCore({
      // The WebAssembly the page compiled while it was read (tazuWasm).
      instantiateWasm(imports, done) {
        window.tazuWasm
          .then((m) => WebAssembly.instantiate(m, imports).then((instance) => done(instance, m)))
          .catch((e) => {
            $('status').textContent = String(e);
            console.error(e);
          });
        return {};
      },
    });
    performance.mark('tazu-core');
    state.table = JSON.parse(state.core.ccall('tazu_commands', 'string', [], []));
    readAddress();
    applyTexts();
    buildDesignPick();
    buildForm();
    performance.mark('tazu-form');
    recompute();
    $('design').addEventListener('change', (e) => setDesign(e.target.value));
    for (const b of document.querySelectorAll('#languages button'))
      b.addEventListener('click', () => setLanguage(b.dataset.lang));
    for (const b of document.querySelectorAll('#tabs button'))
      b.addEventListener('click', () => showTab(b.dataset.tab));
    window.addEventListener('hashchange', () => {
      readAddress();
      applyTexts();
      buildDesignPick();
      buildForm();
      recompute();
    });
    $('status').textContent = '';
    $('status').removeAttribute('data-text');
    // For the tests and the benchmark: the page's state and its program.
    $('print-button').addEventListener('click', () => window.print());
    $('console-restart').addEventListener('click', consoleRestart);
    $('report-save').addEventListener('click', saveReport);
    window.tazuPage = { state, recompute, runProgram, commandArgs, filesNow, t, konsole, consoleSend, showTab };
    performance.mark('tazu-shown');
    document.body.dataset.loaded = String(performance.now());
  }

  start().catch((e) => {
    $('status').textContent = String(e && e.stack ? e.stack : e);
    console.error(e);
  });
})();
