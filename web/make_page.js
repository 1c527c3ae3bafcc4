// Puts lexorin.html together: the page's template with its style and code,
// the worker's code (the engine's glue, the file reading, the outputs' blocks,
// the worker itself), the engine's wasm and the shipped word lists in base64,
// and the exam ladder's dictionary as its own UTF-8 text (a third smaller). The result is one file that needs nothing else and fetches nothing.
'use strict';
const fs = require('fs');
const path = require('path');

function argsOf(argv) {
  const args = {};
  for (let i = 2; i < argv.length; ++i) {
    const key = argv[i].replace(/^--/, '');
    args[key] = [];
    while (i + 1 < argv.length && !argv[i + 1].startsWith('--')) args[key].push(argv[++i]);
  }
  return args;
}

// Code inside a <script> element must not end it early.
function scriptText(code) { return code.replace(/<\/(script)/gi, '<\\/$1').replace(/<!--/g, '<\\!--'); }

// A UTF-8 text that the HTML parser hands back exactly as it is: one that
// could end its element early or that the parser would change is refused.
function rawText(file) {
  const text = fs.readFileSync(file, 'utf8');
  if (/<\/script|<!--|[\r\0\ufffd]/i.test(text)) throw new Error('make_page: ' + file + ' cannot go into the page as it is');
  return text;
}

const args = argsOf(process.argv);
const pageDir = args['page-dir'][0];
const engine = args.engine[0];
const read = (file) => fs.readFileSync(file, 'utf8');
const workerCode = [
  read(engine),
  read(path.join(pageDir, 'text_files.js')),
  read(path.join(pageDir, 'output_files.js')),
  read(path.join(pageDir, 'worker.js')),
].join('\n');
const wasm = fs.readFileSync(engine.replace(/\.js$/, '.wasm'));
const [level4, level6] = args.lists.map((file) => fs.readFileSync(file));

const parts = {
  VERSION: args.version[0],
  STYLE: read(path.join(pageDir, 'page.css')),
  PAGE_SCRIPT: scriptText([read(path.join(pageDir, 'report_frame.js')), read(path.join(pageDir, 'known_words.js')),
                           read(path.join(pageDir, 'page.js'))].join('\n')),
  WORKER_SCRIPT: scriptText(workerCode),
  ENGINE_WASM: wasm.toString('base64'),
  LEVEL4_LIST: level4.toString('base64'),
  LEVEL6_LIST: level6.toString('base64'),
  LADDER_DATA: rawText(args.ladder[0]),
};
const page = read(path.join(pageDir, 'lexorin.html')).replace(/@([A-Z0-9_]+)@/g, (whole, name) => {
  if (!(name in parts)) throw new Error('make_page: no part named ' + name);
  return parts[name];
});
fs.writeFileSync(args.out[0] + '.part', page);
fs.renameSync(args.out[0] + '.part', args.out[0]);
