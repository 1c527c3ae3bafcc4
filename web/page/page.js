// The page: takes texts (pasted, chosen or dropped) and lists of the user's
// own, hands them to the worker, and shows what comes back: the report of one
// text, or the summary of many with each text's report a click away, and the
// downloads, which are the engine's own bytes.
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const status = $('status');
  const progress = $('progress');
  const refusedList = $('refused');
  const frame = $('report');
  const kPastedName = '粘贴的文章';
  const kPastedNameLength = 40;  // characters of the first line that name a paste

  function utf8Of(id) { return new TextEncoder().encode($(id).textContent); }
  function bytesOf(id) {
    const text = atob($(id).textContent.trim());
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  const workerUrl = URL.createObjectURL(new Blob([$('worker-code').textContent], { type: 'text/javascript' }));
  const worker = new Worker(workerUrl);
  let ready = false;
  let busy = false;
  let run = null;  // the texts of the current run, as they come back
  const downloadUrls = [];
  // The class's known words (known_words.js), and what the result shows:
  // 'set', or the set index of the text shown; a run that grades again for
  // new known words shows the same again.
  let known = storedKnownWords();
  let viewing = null;
  let importing = null;  // the words of a file the engine is asked to take

  function setBusy(value) {
    busy = value;
    for (const id of ['grade-paste', 'files', 'own4', 'own6', 'shipped-lists', 'reader', 'known-file', 'known-export',
                      'known-clear'])
      $(id).disabled = value || !ready;
    for (const button of document.querySelectorAll('[data-chooses]')) button.disabled = value || !ready;
  }

  function sizeText(bytes) {
    if (bytes < 1024) return bytes + ' 字节';
    if (bytes < 1024 * 1024) return (bytes / 1024).toFixed(1) + ' KiB';
    return (bytes / 1024 / 1024).toFixed(1) + ' MiB';
  }

  function refuse(line) {
    const item = document.createElement('li');
    item.textContent = line;
    refusedList.appendChild(item);
  }

  // The worker's message that starts a run, with the bytes it hands over.
  function startRun(message, transfer = []) {
    setBusy(true);
    refusedList.textContent = '';
    run = { texts: [], set: null, started: performance.now() };
    progress.hidden = false;
    progress.value = 0;
    status.textContent = '正在分析…';
    worker.postMessage(Object.assign({ reader: readerBox.value }, message), transfer);
  }

  function grade(texts) {
    if (!ready || busy || !texts.length) return;
    startRun({ type: 'grade', texts }, texts.map((t) => t.bytes.buffer));
  }

  // The reader the reports are for: remembered in this browser, and a
  // choice made after a run grades its texts again for the reader chosen.
  const readerBox = $('reader');
  const kReaderKey = 'lexorin.reader';
  try {
    const saved = localStorage.getItem(kReaderKey);
    if (saved && Array.from(readerBox.options).some((o) => o.value === saved)) readerBox.value = saved;
  } catch (error) {
    // A browser that keeps nothing for a page from a file: 四级 each time.
  }
  readerBox.addEventListener('change', () => {
    try { localStorage.setItem(kReaderKey, readerBox.value); } catch (error) { /* not kept */ }
    if (ready && !busy && run && run.texts.some((t) => t.files)) startRun({ type: 'regrade' });
  });

  // The same texts graded again, with the known words as they are now; the
  // result shows what it showed, where it was.
  function gradeAgain() {
    const again = viewing;
    startRun({ type: 'regrade' });
    run.again = again;
    status.textContent = '正在按本班已知词重新计算…';
  }

  function showKnown() { $('known-count').textContent = known.length + ' 个'; }

  function sendKnown() {
    worker.postMessage({ type: 'known', bytes: known.length ? knownWordsFile(known) : null, name: '' });
  }

  // The known words changed: kept, handed to the engine, and the texts
  // shown graded again with them.
  function setKnown(words) {
    known = Array.from(new Set(words)).sort();
    storeKnownWords(known);
    showKnown();
    sendKnown();
    if (run && run.texts.some((t) => t.files)) gradeAgain();
  }

  // A click on a word of the report: known, or taken off the list (with the
  // words given that made it known: it may be a form of one of them).
  function watchWords(page) {
    showMarkable(page);
    page.addEventListener('click', (event) => {
      const asked = knownWordClicked(event.target);
      if (!asked || busy || !ready) return;
      event.preventDefault();
      if (asked.known) setKnown(known.concat(asked.word));
      else worker.postMessage({ type: 'covering', word: asked.word });
    });
  }

  async function gradeFiles(fileList) {
    const files = Array.from(fileList);
    if (!files.length) return;
    const texts = [];
    for (const file of files) texts.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    grade(texts);
  }

  // A file comes from the worker as a list of blocks.
  function download(label, blocks, name, type, title = name) {
    const url = URL.createObjectURL(new Blob(blocks, { type }));
    downloadUrls.push(url);
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    link.textContent = label;
    link.title = title;
    return link;
  }

  function clearDownloads() {
    for (const url of downloadUrls.splice(0)) URL.revokeObjectURL(url);
    $('downloads').textContent = '';
  }

  function showPage(blocks, onShown = () => {}) {
    const decoder = new TextDecoder('utf-8');
    let html = '';
    for (const block of blocks) html += decoder.decode(block, { stream: true });
    showInFrame(frame, html + decoder.decode(), (page) => {
      inReadingOrder(page);
      watchLinks(page);
      watchWords(page);
      onShown(page);
    });
  }

  // The report file holds its text first, as the engine writes it while it
  // grades; shown here, the text goes after the words to teach, so that the
  // order of the document (read aloud, or by Tab) is the order of the page.
  function inReadingOrder(page) {
    const text = page.querySelector('.report > .text-section');
    const lists = page.querySelector('.report > .lists');
    if (text && lists) lists.after(text);
  }

  // The report's own downloads (the lesson: the 生词表, the words to teach and
  // the cards, as data: addresses the engine wrote) offered in the bar too,
  // first: they are what a teacher takes away.
  function offerWordsOf(page) {
    const links = [];
    for (const link of page.querySelectorAll('a[download][href^="data:"]')) {
      const href = link.getAttribute('href');
      const comma = href.indexOf(',');
      const type = href.slice(5, comma).replace(/;base64$/, '');
      const text = atob(decodeURIComponent(href.slice(comma + 1)));
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      const name = link.getAttribute('download');
      const label = name.endsWith('.tsv') ? '词卡 (TSV)' : name.endsWith('.htm') ? '生词表（可打印）' : '需讲解的词 (CSV)';
      links.push(download(label, [bytes], name, type));
    }
    $('downloads').prepend(...links);
  }

  function showText(text, again = false) {
    viewing = text.setIndex;
    clearDownloads();
    const box = $('downloads');
    const base = text.outputName;
    const f = text.files;
    box.append(
      download('四级词汇', f['level4.txt'], base + '.level4.txt', 'text/plain'),
      download('六级词汇', f['level6.txt'], base + '.level6.txt', 'text/plain'),
      download('超纲词', f['other.txt'], base + '.other.txt', 'text/plain'),
      download('彩色全文（无图例）', f['page.htm'], base + '.htm', 'text/html',
               '只有上了色的全文，没有图例和统计（旧版的彩色网页）：' + base + '.htm'),
      download('报告 (JSON)', f['report.json'], base + '.report.json', 'application/json'),
      download('报告 (CSV)', f['report.csv'], base + '.report.csv', 'text/csv'),
      download('报告网页', f['report.htm'], base + '.report.htm', 'text/html'));
    $('result-title').textContent = text.name + '（' + sizeText(text.size) + '）';
    $('back').hidden = !run.set;
    $('result').hidden = false;
    showPage(f['report.htm'], offerWordsOf);
    if (!again) $('result').scrollIntoView({ block: 'start' });
  }

  function showSet(again = false) {
    viewing = 'set';
    clearDownloads();
    const graded = run.texts.filter((t) => t.files);
    const box = $('downloads');
    box.append(download('汇总报告 (JSON)', run.set['report.json'], 'report.json', 'application/json'),
               download('汇总报告 (CSV)', run.set['report.csv'], 'report.csv', 'text/csv'),
               download('汇总网页', run.set['summary.htm'], 'report.htm', 'text/html'));
    $('result-title').textContent = graded.length + ' 篇文章的汇总（点表中的文章名看它的报告）';
    $('back').hidden = true;
    $('result').hidden = false;
    showPage(run.set['summary.htm']);
    if (!again) $('result').scrollIntoView({ block: 'start' });
  }

  // A link of the summary to a text's page ("./n.htm") shows that text's
  // report here; every other link (a download) does what it does.
  function watchLinks(page) {
    page.addEventListener('click', (event) => {
      const link = event.target.closest && event.target.closest('a[href]');
      if (!link) return;
      const match = /^\.\/(\d+)\.htm$/.exec(link.getAttribute('href'));
      if (!match) return;
      event.preventDefault();
      const text = run && run.texts.find((t) => t.files && t.setIndex === Number(match[1]));
      if (text) showText(text);
    });
  }

  worker.onmessage = (event) => {
    const message = event.data;
    switch (message.type) {
      case 'ready':
        ready = true;
        setBusy(false);
        showKnown();
        if (known.length) sendKnown();
        status.textContent = '可以开始了。';
        break;
      case 'known':
        // An imported file, taken by the engine (or refused, with its line):
        // its words are the class's.
        if (importing && message.taken) {
          const words = importing;
          importing = null;
          setBusy(false);
          setKnown(words);
          if (!busy) status.textContent = '已导入 ' + known.length + ' 个已知词。';
        } else if (importing) {
          importing = null;
          setBusy(false);
          refuse(message.refused);
          status.textContent = '已知词文件没有导入。';
        }
        break;
      case 'covering':
        setKnown(known.filter((w) => w !== message.word && !message.words.includes(w)));
        break;
      case 'lists':
        setBusy(false);
        if (!message.loaded) {
          refuse('词汇表读不出来，仍用内置词汇表。');
          $('list-names').textContent = '内置四级、六级词汇表';
          $('shipped-lists').hidden = true;
        } else if (message.own) {
          $('list-names').textContent = '四级：' + message.names[0] + '；六级：' + message.names[1];
          $('shipped-lists').hidden = false;
        } else {
          $('list-names').textContent = '内置四级、六级词汇表';
          $('shipped-lists').hidden = true;
        }
        status.textContent = '词汇表已换好。';
        break;
      case 'progress':
        progress.value = message.all ? message.done / message.all : 1;
        status.textContent = '正在分析 ' + message.name + '：' + Math.floor(100 * progress.value) + '%';
        break;
      case 'text':
        run.texts.push(message);
        if (message.refused) refuse(message.refused);
        break;
      case 'set':
        run.set = message.files;
        break;
      case 'done': {
        setBusy(false);
        progress.hidden = true;
        const seconds = ((performance.now() - run.started) / 1000).toFixed(1);
        const refused = run.texts.length - message.graded;
        status.textContent = '完成：' + message.graded + ' 篇已分析' + (refused ? '，' + refused + ' 篇没有分析' : '') +
          '（' + seconds + ' 秒）。';
        document.body.dataset.state = 'done';
        const again = 'again' in run;
        const shown = again && run.again !== 'set' && run.texts.find((t) => t.files && t.setIndex === run.again);
        if (shown) showText(shown, true);
        else if (run.set) showSet(again);
        else if (message.graded === 1) showText(run.texts.find((t) => t.files), again);
        break;
      }
      case 'failed':
        setBusy(false);
        progress.hidden = true;
        status.textContent = '出错了：' + message.what;
        document.body.dataset.state = 'failed';
        break;
    }
  };

  // A pasted text is named by its first line, or by what the reader types
  // in its place; passages kept with "再粘贴一篇" are graded together with
  // the one in the box, and compared in one summary.
  const pasteName = $('paste-name');
  const kept = [];
  function nameOfPaste(text) {
    const line = text.split(/\r?\n/).map((l) => l.trim()).find((l) => l) || '';
    // Characters no file name may hold become spaces; the name is the
    // stem of the downloads.
    const name = Array.from(line.replace(/[\\/:*?"<>|\u0000-\u001f]+/g, ' ').trim()).slice(0, kPastedNameLength).join('').trim();
    return name || kPastedName;
  }
  function pasted() {
    const text = $('paste').value;
    if (!text.trim()) return null;
    const name = (pasteName.value.trim() || nameOfPaste(text)).replace(/\.txt$/i, '') + '.txt';
    return { name, bytes: new TextEncoder().encode(text) };
  }
  $('paste').addEventListener('input', () => {
    if (!pasteName.dataset.typed) pasteName.value = $('paste').value.trim() ? nameOfPaste($('paste').value) : '';
  });
  pasteName.addEventListener('input', () => { pasteName.dataset.typed = pasteName.value ? '1' : ''; });
  function clearPaste() {
    $('paste').value = '';
    pasteName.value = '';
    delete pasteName.dataset.typed;
  }
  function showKept() {
    const list = $('pasted');
    list.textContent = '';
    kept.forEach((text, k) => {
      const item = document.createElement('li');
      item.append(text.name + '（' + sizeText(text.bytes.length) + '） ');
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.className = 'button small';
      remove.textContent = '去掉';
      remove.setAttribute('aria-label', '去掉 ' + text.name);
      remove.addEventListener('click', () => { kept.splice(k, 1); showKept(); $('paste').focus(); });
      item.append(remove);
      list.append(item);
    });
    $('grade-paste').textContent = kept.length ? '一起分析这 ' + (kept.length + ($('paste').value.trim() ? 1 : 0)) +
      ' 篇' : '分析粘贴的文章';
  }
  $('paste').addEventListener('input', showKept);
  $('keep-paste').addEventListener('click', () => {
    const text = pasted();
    if (!text) { status.textContent = '请先粘贴文章。'; return; }
    kept.push(text);
    clearPaste();
    showKept();
    status.textContent = '已留下“' + text.name + '”，可以再粘贴一篇。';
    $('paste').focus();
  });
  $('grade-paste').addEventListener('click', () => {
    const text = pasted();
    const texts = kept.map((t) => ({ name: t.name, bytes: t.bytes.slice() }));
    if (text) texts.push(text);
    if (!texts.length) { status.textContent = '请先粘贴文章。'; return; }
    grade(texts);
  });
  // The hidden file inputs are chosen through buttons, which the keyboard reaches.
  for (const button of document.querySelectorAll('[data-chooses]'))
    button.addEventListener('click', () => $(button.dataset.chooses).click());
  $('files').addEventListener('change', (event) => { gradeFiles(event.target.files); event.target.value = ''; });

  const drop = $('drop');
  document.addEventListener('dragover', (event) => { event.preventDefault(); drop.classList.add('over'); });
  document.addEventListener('dragleave', (event) => { if (!event.relatedTarget) drop.classList.remove('over'); });
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    drop.classList.remove('over');
    if (!busy) gradeFiles(event.dataTransfer.files);
  });

  // Lists of one's own: both are needed; the second chosen completes the pair.
  const own = { level4: null, level6: null };
  async function chooseList(which, input) {
    const file = input.files[0];
    input.value = '';
    if (!file) return;
    own[which] = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    if (!own.level4 || !own.level6) {
      $('list-names').textContent = (own.level4 ? '四级：' + own.level4.name : '六级：' + own.level6.name) +
        '（还要选' + (own.level4 ? '六级' : '四级') + '词汇表）';
      return;
    }
    setBusy(true);
    worker.postMessage({ type: 'lists', level4: own.level4.bytes, level6: own.level6.bytes,
                         names: [own.level4.name, own.level6.name] });
    own.level4 = own.level6 = null;
  }
  $('own4').addEventListener('change', (event) => chooseList('level4', event.target));
  $('own6').addEventListener('change', (event) => chooseList('level6', event.target));
  $('shipped-lists').addEventListener('click', () => { setBusy(true); worker.postMessage({ type: 'lists' }); });
  $('back').addEventListener('click', () => { if (run && run.set) showSet(); });

  // The known words: imported (the engine takes the file as --known does, or
  // says why not), exported as that file, or all forgotten.
  $('known-file').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    importing = knownWordsOfFile(bytes);
    refusedList.textContent = '';
    setBusy(true);
    worker.postMessage({ type: 'known', bytes, name: file.name });
  });
  $('known-export').addEventListener('click', () => {
    const url = URL.createObjectURL(new Blob([knownWordsFile(known)], { type: 'text/plain' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = '本班已知词.txt';
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  });
  $('known-clear').addEventListener('click', () => { if (known.length) setKnown([]); });

  setBusy(true);
  worker.postMessage({ type: 'start', wasm: bytesOf('engine-wasm'), level4: bytesOf('level4-list'),
                       level6: bytesOf('level6-list'), ladder: utf8Of('ladder-data') });
})();
