// The page's worker: the engine runs here, so the page stays responsive
// while a long text is graded. Messages from the page:
//   {type: 'start', wasm, level4, level6, ladder} the engine, the shipped lists and the ladder's dictionary
//   {type: 'lists', level4, level6}               lists of the user's own (bytes), or the shipped ones again
//   {type: 'grade', texts: [{name, bytes}], reader} grade these, one after another, for the reader ("cet4", …)
//   {type: 'regrade', reader}                     the texts last graded again, for another reader or new known words
//   {type: 'known', bytes, name}                  the class's known words, one a line (no bytes: none)
//   {type: 'covering', word}                      which of the known words make this word known
// and to the page: 'ready', 'lists', 'progress', 'text' (one text's outcome), 'set' (the report of all),
// 'known' (taken, or the line that says why not), 'covering', 'failed'.
// Files go to the page as lists of blocks (output_files.js), each block's memory handed over.
'use strict';

let engine = null;
let shippedLists = null;
let lastTexts = [];  // kept for a reader or known words chosen after they were graded

const kOutputs = ['level4.txt', 'level6.txt', 'other.txt', 'page.htm', 'report.htm', 'report.json', 'report.csv'];

function call(name, ...args) {
  return engine.ccall(name, 'number', args.map(() => 'string'), args);
}

function loadLists(level4, level6) {
  engine.FS.writeFile('/lists/Grade_4.txt', level4);
  engine.FS.writeFile('/lists/Grade_6.txt', level6);
  return call('lexorinLoadLists', '/lists/Grade_4.txt', '/lists/Grade_6.txt') === 1;
}

function emptied(folder) {
  const { FS } = engine;
  try {
    for (const name of FS.readdir(folder)) if (name !== '.' && name !== '..') FS.unlink(folder + '/' + name);
  } catch (error) {
    FS.mkdir(folder);
  }
}

// The input's reads tell the page how far the engine has come.
function watchReads(path, onRead) {
  const node = engine.FS.lookupPath(path).node;
  const reads = node.stream_ops;
  node.stream_ops = Object.assign({}, reads, {
    read(stream, buffer, offset, length, position) {
      const got = reads.read(stream, buffer, offset, length, position);
      onRead(position + got);
      return got;
    },
  });
}

// Each file as a list of blocks, as catchOutputs gives a text's outputs.
function readAll(folder, names) {
  const files = {};
  for (const name of names) files[name] = [engine.FS.readFile(folder + '/' + name)];
  return files;
}

// The names a many-texts run would give these texts' outputs.
function outputNames(names) {
  engine.FS.writeFile('/names.txt', names.map((n) => n.replace(/[\r\n]/g, ' ')).join('\n') + '\n');
  if (call('lexorinOutputNames', '/names.txt', '/output-names.txt') !== 1) return names;
  return new TextDecoder().decode(engine.FS.readFile('/output-names.txt')).split('\n').slice(0, names.length);
}

// The names of the parts of the document (.docx, .odt) in `bytes` that the engine
// reads, once it finds them within what it reads; null for anything else.
function documentParts(bytes) {
  engine.FS.writeFile('/document', bytes);
  const ok = call('lexorinDocumentParts', '/document', '/parts.txt') === 1;
  engine.FS.unlink('/document');
  if (!ok) return null;
  return new TextDecoder().decode(engine.FS.readFile('/parts.txt')).split('\n').filter((n) => n);
}

// Grades one file's `input` (the bytes the engine is handed for it) into
// `outcome`: its outputs, or the engine's line that says why not.
function gradeOne(name, bytes, outcome, onRead, input) {
  emptied('/out');
  const outputs = catchOutputs(engine.FS, '/out', kOutputs);
  // The file system keeps the array rather than a copy of it.
  engine.FS.writeFile('/input', input, { canOwn: true });
  const scale = bytes.length / Math.max(1, input.length);
  watchReads('/input', (done) => onRead(done * scale));
  const result = call('lexorinGrade', '/input', name, '/out');
  engine.FS.unlink('/input');
  outcome.result = result;
  if (result === 0) outcome.files = outputs;
  else if (result === 1) outcome.refused = engine.ccall('lexorinRefusal', 'string', ['string'], [name]);
  else outcome.refused = `${name}：分析失败（代码 ${result}）。`;
}

async function grade(texts, reader) {
  if (reader && call('lexorinSetReader', reader) !== 1) throw new Error('no reader ' + reader);
  const names = outputNames(texts.map((t) => t.name));
  const bytesAll = texts.reduce((sum, t) => sum + t.bytes.length, 0);
  let bytesBefore = 0;
  let lastShown = 0;
  call('lexorinBeginSet');
  let graded = 0;
  for (let i = 0; i < texts.length; ++i) {
    const { name, bytes } = texts[i];
    const outcome = { type: 'text', index: i, name, outputName: names[i], size: bytes.length };
    try {
      gradeOne(name, bytes, outcome, (done) => {
        const now = Date.now();
        if (now - lastShown < 50) return;
        lastShown = now;
        postMessage({ type: 'progress', name, done: bytesBefore + done, all: bytesAll });
      }, await bytesForEngine(bytes, documentParts));
      if (outcome.files) outcome.setIndex = graded++;
    } catch (error) {
      // Whatever goes wrong with one file refuses that file, not the rest.
      outcome.refused = `${name}：${String(error && error.message || error)}`;
      delete outcome.files;
    }
    bytesBefore += bytes.length;
    postMessage({ type: 'progress', name, done: bytesBefore, all: bytesAll });
    const transfer = outcome.files ? [].concat(...Object.values(outcome.files)).map((block) => block.buffer) : [];
    postMessage(outcome, transfer);
  }
  if (graded > 1) {
    emptied('/set');
    if (call('lexorinReportSet', '/set') === 1)
      postMessage({ type: 'set', files: readAll('/set', ['summary.htm', 'report.json', 'report.csv']) });
  }
  postMessage({ type: 'done', graded });
}

onmessage = async (event) => {
  const message = event.data;
  try {
    if (message.type === 'start') {
      engine = await createLexorinEngine({ wasmBinary: message.wasm, print() {}, printErr() {} });
      engine.FS.mkdir('/lists');
      shippedLists = [message.level4, message.level6];
      // Beside the lists, as the programs have it: the report reads it there.
      engine.FS.writeFile('/lists/ladder.txt', message.ladder);
      if (!loadLists(...shippedLists)) throw new Error('shipped lists');
      postMessage({ type: 'ready' });
    } else if (message.type === 'lists') {
      const own = message.level4 !== undefined;
      const loaded = own ? loadLists(message.level4, message.level6) : loadLists(...shippedLists);
      if (!loaded) loadLists(...shippedLists);
      postMessage({ type: 'lists', own: own && loaded, names: message.names || null, loaded });
    } else if (message.type === 'grade') {
      lastTexts = message.texts;
      await grade(message.texts, message.reader);
    } else if (message.type === 'regrade') {
      await grade(lastTexts, message.reader);
    } else if (message.type === 'known') {
      // The engine takes them as the native --known takes its file.
      if (message.bytes) engine.FS.writeFile('/known.txt', message.bytes);
      const taken = call('lexorinSetKnown', message.bytes ? '/known.txt' : '', message.name || '') === 1;
      postMessage({ type: 'known', taken, refused: taken ? null : engine.ccall('lexorinKnownRefusal', 'string', [], []) });
    } else if (message.type === 'covering') {
      call('lexorinKnownCovering', message.word, '/covering.txt');
      const words = new TextDecoder().decode(engine.FS.readFile('/covering.txt')).split('\n').filter((w) => w);
      postMessage({ type: 'covering', word: message.word, words });
    }
  } catch (error) {
    postMessage({ type: 'failed', what: String(error && error.stack || error) });
  }
};
