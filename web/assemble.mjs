// Puts the page together into one file: page.html with every "@inline NAME"
// marker replaced by that script or style, the program's WebAssembly (in
// its glue, -sSINGLE_FILE) among them, so that the page needs nothing
// beside it, from a file or from any server.  An "@packed NAME" marker
// takes the script deflated, as base64 in lines of 76 (the page inflates
// it with fflate when it needs it); "@base64 NAME" a file as it is, as
// base64: the form's program's WebAssembly, which the page compiles while
// it reads the rest (the console's is inside its glue, -sSINGLE_FILE).
//
//   node assemble.mjs CORE_JS CONSOLE_CORE_JS OUT_HTML
//
// The console's program stays packed until the console is opened.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';

const here = path.dirname(fileURLToPath(import.meta.url));
const [core, consoleCore, out] = process.argv.slice(2);
if (!core || !consoleCore || !out) {
  console.error('usage: node assemble.mjs CORE_JS CONSOLE_CORE_JS OUT_HTML');
  process.exit(2);
}

const modules = path.join(here, 'node_modules');
const sources = {
  core,
  'console-core': consoleCore,
  'core-wasm': core.replace(/\.js$/, '.wasm'),
  fflate: path.join(modules, 'fflate/umd/index.js'),
  xterm: path.join(modules, '@xterm/xterm/lib/xterm.js'),
  'xterm.css': path.join(modules, '@xterm/xterm/css/xterm.css'),
};

function read(name) {
  const file = sources[name] || path.join(here, name);
  if (!fs.existsSync(file)) {
    console.error(`assemble: ${file} is missing (run npm ci in web/)`);
    process.exit(1);
  }
  let text = fs.readFileSync(file, 'utf8');
  // Inside a script or style element, "</" would end it early.
  text = text.replace(/<\/(script|style)/gi, '<\\/$1');
  // The source map comment points at a file the page does not have.
  return text.replace(/^\/\/# sourceMappingURL=.*$/gm, '');
}

function base64(name) {
  const file = sources[name];
  if (!fs.existsSync(file)) {
    console.error(`assemble: ${file} is missing`);
    process.exit(1);
  }
  return fs.readFileSync(file).toString('base64').replace(/.{76}/g, '$&\n');
}

function packed(name) {
  const { deflateSync, strToU8 } = createRequire(import.meta.url)(sources.fflate);
  const b64 = Buffer.from(deflateSync(strToU8(read(name)), { level: 9 })).toString('base64');
  return b64.replace(/.{76}/g, '$&\n');
}

const page = fs.readFileSync(path.join(here, 'page.html'), 'utf8');
const html = page
  .replace(/^(?:\/\/|\/\*) @inline (\S+)(?: \*\/)?$/gm, (m, name) => read(name))
  .replace(/^\/\/ @packed (\S+)$/gm, (m, name) => packed(name))
  .replace(/^\/\/ @base64 (\S+)$/gm, (m, name) => base64(name));
fs.writeFileSync(out + '.tmp', html);
fs.renameSync(out + '.tmp', out);
