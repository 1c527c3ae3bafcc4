// The wasm engine under Node.js against the native program: for each case,
// a folder holding the input and what the native program wrote for it
// (level4.txt, level6.txt, other.txt, page.htm, report.json, report.csv),
// the engine grades the same input bytes with the same lists and every
// output must be byte for byte the same. A Word document goes to the engine
// as the page hands it over (bytesForEngine). A case folder with refused.txt
// holds an input the native program refused with that line: the engine must
// refuse it with the same line. A case folder with reader.txt was graded
// for that reader (--reader), and so is it by the engine; the others for 四级.
//   node engine_test.js ENGINE_DIR LISTS_DIR CASE_DIR...
'use strict';
const fs = require('fs');
const path = require('path');
const { catchOutputs, joined } = require('../../web/page/output_files.js');
const { bytesForEngine } = require('../../web/page/text_files.js');

const [engineDir, listsDir, ...cases] = process.argv.slice(2);
const kCompared = ['level4.txt', 'level6.txt', 'other.txt', 'page.htm', 'report.json', 'report.csv'];

async function main() {
  const createEngine = require(path.resolve(engineDir, 'lexorin_engine.js'));
  const engine = await createEngine({ wasmBinary: fs.readFileSync(path.join(engineDir, 'lexorin_engine.wasm')) });
  const call = (name, ...args) => engine.ccall(name, 'number', args.map(() => 'string'), args);
  engine.FS.mkdir('/lists');
  // The exam ladder beside the lists, as the page puts it there.
  for (const list of ['Grade_4.txt', 'Grade_6.txt', 'ladder.txt'])
    engine.FS.writeFile('/lists/' + list, fs.readFileSync(path.join(listsDir, list)));
  if (call('lexorinLoadLists', '/lists/Grade_4.txt', '/lists/Grade_6.txt') !== 1) throw new Error('lists not loaded');
  let failures = 0;
  for (const dir of cases) {
    const input = fs.readdirSync(dir).find((f) => f.startsWith('input.'));
    const folder = '/out-' + path.basename(dir);
    engine.FS.mkdir(folder);
    // The outputs as the page takes them: the blocks the engine wrote.
    const outputs = catchOutputs(engine.FS, folder, kCompared);
    const partsOf = (bytes) => {
      engine.FS.writeFile('/document', bytes);
      const ok = call('lexorinDocumentParts', '/document', '/parts.txt') === 1;
      return ok ? new TextDecoder().decode(engine.FS.readFile('/parts.txt')).split('\n').filter((n) => n) : null;
    };
    const readerFile = path.join(dir, 'reader.txt');
    const reader = fs.existsSync(readerFile) ? fs.readFileSync(readerFile, 'utf8').trim() : 'cet4';
    if (call('lexorinSetReader', reader) !== 1) throw new Error('the engine knows no reader ' + reader);
    const bytes = await bytesForEngine(fs.readFileSync(path.join(dir, input)), partsOf);
    engine.FS.writeFile('/input', bytes, { canOwn: true });
    const result = call('lexorinGrade', '/input', input, folder);
    const refusedFile = path.join(dir, 'refused.txt');
    if (fs.existsSync(refusedFile)) {
      const expected = fs.readFileSync(refusedFile, 'utf8').replace(/\n$/, '');
      const line = engine.ccall('lexorinRefusal', 'string', ['string'], [input]);
      if (result === 1 && line === expected) {
        console.log(`ok ${path.basename(dir)}: refused as the native program refuses it: ${line}`);
      } else {
        console.log(`FAIL ${dir}: the engine gave ${result} and "${line}", the native program "${expected}"`);
        ++failures;
      }
      continue;
    }
    if (result !== 0) {
      console.log(`FAIL ${dir}: the engine gave ${result}`);
      ++failures;
      continue;
    }
    const before = failures;
    for (const name of kCompared) {
      const mine = Buffer.from(joined(outputs[name]));
      const native = fs.readFileSync(path.join(dir, name));
      if (!mine.equals(native)) {
        let at = 0;
        while (at < mine.length && at < native.length && mine[at] === native[at]) ++at;
        console.log(`FAIL ${dir}: ${name} differs from byte ${at} (${mine.length} bytes, native ${native.length})`);
        ++failures;
      }
    }
    if (failures === before) console.log(`ok ${path.basename(dir)}: ${kCompared.join(', ')} as the native program's`);
  }
  process.exit(failures ? 1 : 0);
}

main().catch((error) => { console.error(error); process.exit(1); });
