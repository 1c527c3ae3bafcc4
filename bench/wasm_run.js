// The browser page's engine (WebAssembly) under Node.js, run as the benchmark
// times the native program: the engine and the two lists loaded, the text
// read, graded on one thread, the outputs written to files as it writes them.
//   node bench/wasm_run.js ENGINE_DIR L4 L6 classic IN LEVEL4 LEVEL6 OTHER HTML
//       the classic run: the four outputs
//   node bench/wasm_run.js ENGINE_DIR L4 L6 page IN LEVEL4 LEVEL6 OTHER HTML R.htm R.json R.csv
//       what the page does with a text: the four, and the HTML, JSON and CSV
//       reports
'use strict';
const fs = require('fs');
const path = require('path');
const { catchOutputs } = require('../web/page/output_files.js');

const kClassic = ['level4.txt', 'level6.txt', 'other.txt', 'page.htm'];
const kReports = ['report.htm', 'report.json', 'report.csv'];

async function main() {
  const [engineDir, level4List, level6List, kind, input, ...outputs] = process.argv.slice(2);
  const names = kind === 'page' ? kClassic.concat(kReports) : kClassic;
  if (!['classic', 'page'].includes(kind) || outputs.length !== names.length) {
    console.error('usage: node bench/wasm_run.js ENGINE_DIR L4 L6 classic|page IN LEVEL4 LEVEL6 OTHER HTML [R.htm R.json R.csv]');
    process.exit(2);
  }

  const createEngine = require(path.resolve(engineDir, 'lexorin_engine.js'));
  const engine = await createEngine({ wasmBinary: fs.readFileSync(path.join(engineDir, 'lexorin_engine.wasm')) });
  const call = (name, ...args) => engine.ccall(name, 'number', args.map(() => 'string'), args);
  engine.FS.mkdir('/lists');
  engine.FS.writeFile('/lists/level4', fs.readFileSync(level4List));
  engine.FS.writeFile('/lists/level6', fs.readFileSync(level6List));
  // The exam ladder, which the engine's reports need, lies beside the lists.
  engine.FS.writeFile('/lists/ladder.txt', fs.readFileSync(path.join(path.dirname(level4List), 'ladder.txt')));
  if (call('lexorinLoadLists', '/lists/level4', '/lists/level6') !== 1) throw new Error('the lists did not load');

  engine.FS.writeFile('/input', fs.readFileSync(input), { canOwn: true });
  engine.FS.mkdir('/out');
  // Each block the engine writes goes straight to its file, as the native
  // program's writer writes it.
  const files = {};
  names.forEach((name, k) => { files[name] = fs.openSync(outputs[k], 'w'); });
  catchOutputs(engine.FS, '/out', names, (name, bytes) => {
    for (let at = 0; at < bytes.length;) at += fs.writeSync(files[name], bytes, at);
  });
  const result = kind === 'page' ? call('lexorinGrade', '/input', path.basename(input), '/out')
                                 : call('lexorinGradeClassic', '/input', '/out');
  for (const name of names) fs.closeSync(files[name]);
  if (result !== 0) throw new Error('the engine gave ' + result);
}

main().catch((error) => { console.error(error); process.exit(1); });
