// The page lexorin.html in Debian's chromium, opened from file://, driven as
// a person would: paste, choose files, download, and with the keyboard alone.
// Every download is compared byte for byte with what the native program
// writes for the same bytes; no request may leave the page; a 20 MiB text
// must finish while the page keeps answering; axe-core finds no serious or
// critical fault in the page before and after grading, nor in the report and
// the summary pages. Screenshots at laptop and phone size go to SHOTS.
//   node page_test.js PAGE LEXORIN WORK SHOTS SOURCE
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');
const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

const [pagePath, lexorin, work, shots, source] = process.argv.slice(2);
const pageUrl = 'file://' + path.resolve(pagePath);
const sample = (name) => path.join(source, 'data/samples', name);

// The native program's outputs for one text, under the names the page gives
// its downloads; `options` go before the others (--known FILE).
function nativeOne(input, name, options = []) {
  const dir = fs.mkdtempSync(path.join(work, 'native-'));
  const outputs = ['level4.txt', 'level6.txt', 'other.txt', 'page.htm'].map((f) => path.join(dir, f));
  for (const report of ['report.json', 'report.csv', 'report.htm'])
    execFileSync(lexorin, [...options, '--report', path.join(dir, report), ...(report.endsWith('.htm') ? ['--words', path.join(dir, 'words.csv')] : []),
                           input, ...outputs], { stdio: 'ignore' });
  // The lesson's other two forms, which the report offers beside the CSV.
  for (const words of ['words.tsv', 'words.htm'])
    execFileSync(lexorin, [...options, '--words', path.join(dir, words), input, ...outputs], { stdio: 'ignore' });
  const read = (f) => fs.readFileSync(path.join(dir, f));
  return {
    [name + '.level4.txt']: read('level4.txt'), [name + '.level6.txt']: read('level6.txt'),
    [name + '.other.txt']: read('other.txt'), [name + '.htm']: read('page.htm'),
    [name + '.report.json']: read('report.json'), [name + '.report.csv']: read('report.csv'),
    [name + '.report.htm']: read('report.htm'), [name + '.words.csv']: read('words.csv'),
    [name + '.words.tsv']: read('words.tsv'), [name + '.words.htm']: read('words.htm'),
  };
}

// The native program's report of several texts graded at once.
function nativeSet(inputs) {
  const dir = fs.mkdtempSync(path.join(work, 'native-set-'));
  for (const report of ['report.json', 'report.csv'])
    execFileSync(lexorin, ['--report', path.join(dir, report), '--out', path.join(dir, 'out'), ...inputs],
                 { stdio: 'ignore' });
  return { 'report.json': fs.readFileSync(path.join(dir, 'report.json')),
           'report.csv': fs.readFileSync(path.join(dir, 'report.csv')) };
}

function sameBytes(got, expected, what) {
  for (const [name, bytes] of Object.entries(expected)) {
    assert.ok(name in got, `${what}: no download named ${name} (got ${Object.keys(got).join(', ')})`);
    assert.ok(got[name].equals(bytes), `${what}: ${name} differs from the native program's`);
  }
}

async function main() {
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    headless: true,
    userDataDir: path.join(work, 'profile'),
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', ...sandbox],
  });
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  // Every request is seen; only the page itself may be loaded.
  const requests = [];
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    const url = request.url();
    if (url === pageUrl || url.startsWith('blob:') || url.startsWith('data:')) return request.continue();
    requests.push(url);
    request.abort();
  });
  let downloadDir = null;
  const downloads = new Map();  // guid -> done
  const browserCdp = await browser.target().createCDPSession();
  const begun = [];  // suggested file names, as each download begins
  browserCdp.on('Browser.downloadWillBegin', (event) => begun.push(event.suggestedFilename));
  browserCdp.on('Browser.downloadProgress', (event) => { if (event.state === 'completed') downloads.set(event.guid, true); });
  // The files of the links `selector` finds, each clicked; or, with `click`,
  // of the one download that it starts. Each download must begin and complete.
  async function downloadAll(selector = '#downloads a', click = null) {
    downloadDir = fs.mkdtempSync(path.join(work, 'downloads-'));
    await browserCdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloadDir, eventsEnabled: true });
    downloads.clear();
    begun.length = 0;
    const clicks = click ? [[selector, click]]
      : (await page.$$(selector)).map((link) => [link, () => link.evaluate((a) => a.click())]);
    // One at a time: each download completes before the next link is clicked.
    for (const [k, [what, clickIt]] of clicks.entries()) {
      await new Promise((r) => setTimeout(r, 200));  // the browser drops a download that follows one at once
      await clickIt();
      const deadline = Date.now() + 20000;
      while (downloads.size <= k && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
      const name = typeof what === 'string' ? what : await what.evaluate((a) => a.download);
      assert.strictEqual(begun.length, k + 1, 'the download of ' + name + ' begins');
      assert.strictEqual(downloads.size, k + 1, 'the download of ' + name + ' completes');
    }
    const files = {};
    for (const name of fs.readdirSync(downloadDir)) files[name] = fs.readFileSync(path.join(downloadDir, name));
    return files;
  }

  async function run(action) {
    await page.evaluate(() => { delete document.body.dataset.state; });
    await action();
    await page.waitForFunction(() => document.body.dataset.state, { timeout: 60000 });
    assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'done',
                       await page.$eval('#status', (e) => e.textContent));
  }
  const choose = (...files) => run(async () => (await page.$('#files')).uploadFile(...files));
  const refusedLines = () => page.$$eval('#refused li', (items) => items.map((i) => i.textContent));
  const reportDom = () => page.evaluate(() => document.getElementById('report').contentDocument.documentElement.outerHTML);
  // A phone's width without the phone's emulation, which would reload the page.
  // With `inFrame`, the page is first scrolled to what it selects in the report's frame.
  const shot = async (name, width, height, inFrame = null) => {
    await page.setViewport({ width, height });
    await new Promise((r) => setTimeout(r, 300));
    await page.evaluate((inFrame) => {
      const frame = document.getElementById('report');
      const result = document.getElementById('result');
      const target = inFrame && frame.contentDocument.querySelector(inFrame);
      let y = result.hidden ? 0 : result.getBoundingClientRect().top + window.scrollY;
      if (target) y = frame.getBoundingClientRect().top + window.scrollY + target.getBoundingClientRect().top;
      window.scrollTo(0, y);
    }, inFrame);
    await new Promise((r) => setTimeout(r, 100));
    await page.screenshot({ path: path.join(shots, name) });
  };

  // axe-core over a page's document: every finding is printed, and those of
  // serious or critical impact fail the run at its end.
  const axeFaults = [];
  async function axe(target, what) {
    await target.evaluate(axeSource);
    const result = await target.evaluate(() => window.axe.run(document, { iframes: false, resultTypes: ['violations'] }));
    const found = result.violations.map((v) => `${v.id} (${v.impact}, ${v.nodes.length})`);
    console.log(`axe ${what}: ${found.join(', ') || 'no violations'}`);
    for (const v of result.violations)
      if (v.impact === 'serious' || v.impact === 'critical')
        axeFaults.push(`${what}: ${v.id} (${v.impact}) at ${v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join('; ')}`);
  }
  // A page written out, opened in a tab of its own (its own security policy applies).
  async function axeFile(bytes, name, what) {
    const file = path.join(work, name);
    fs.writeFileSync(file, bytes);
    const tab = await browser.newPage();
    await tab.goto('file://' + file);
    await axe(tab, what);
    await tab.close();
  }

  // The keyboard alone: Tab reaches every control the page shows.
  async function tabThrough() {
    const controls = await page.evaluate(() => {
      const all = Array.from(document.querySelectorAll('button, textarea, input, select, a[href]'))
        .filter((e) => e.getClientRects().length && !e.disabled && e.type !== 'file');
      all.forEach((e, k) => { e.dataset.control = k; });
      return all.map((e) => e.id || e.textContent.trim());
    });
    await page.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    const reached = new Set();
    // Round the page and through the report's frame, whose own links and
    // folded parts take Tabs of their own.
    for (let i = 0; i < 200 && reached.size < controls.length; ++i) {
      await page.keyboard.press('Tab');
      const k = await page.evaluate(() => document.activeElement.dataset.control);
      if (k !== undefined) reached.add(Number(k));
    }
    const missed = controls.filter((_, k) => !reached.has(k));
    assert.deepStrictEqual(missed, [], 'Tab reaches every control');
    return controls;
  }
  // The file chooser that pressing `key` opens. puppeteer asks chromium to
  // hand it the chooser only once waitForFileChooser is called, and that
  // request must have arrived before the key is pressed.
  async function chooserOf(key) {
    const chooser = page.waitForFileChooser({ timeout: 5000 });
    await new Promise((r) => setTimeout(r, 300));
    await page.keyboard.press(key);
    return chooser;
  }
  // Tab until `selector` has the focus.
  async function tabTo(selector) {
    await page.evaluate(() => { document.activeElement.blur(); window.scrollTo(0, 0); });
    for (let i = 0; i < 40; ++i) {
      await page.keyboard.press('Tab');
      if (await page.evaluate((s) => document.activeElement.matches(s), selector)) return;
    }
    throw new Error('Tab never reaches ' + selector);
  }

  await page.setViewport({ width: 1366, height: 768 });
  await page.goto(pageUrl);
  await page.waitForFunction(() => !document.getElementById('grade-paste').disabled, { timeout: 30000 });
  // The ladder's dictionary reaches the engine as the bytes of data/ladder.txt.
  const ladderText = await page.$eval('#ladder-data', (element) => element.textContent);
  assert.ok(Buffer.from(ladderText, 'utf8').equals(fs.readFileSync(path.join(source, 'data/ladder.txt'))),
            'the page does not carry data/ladder.txt as it is');
  await shot('start-laptop.png', 1366, 768);
  await shot('start-phone.png', 390, 844);
  await page.setViewport({ width: 1366, height: 768 });
  // In a tab of its own, as it first opens.
  {
    const fresh = await browser.newPage();
    await fresh.goto(pageUrl);
    await fresh.waitForFunction(() => !document.getElementById('grade-paste').disabled, { timeout: 30000 });
    await axe(fresh, 'the page before grading');
    await fresh.close();
  }

  // By keyboard alone: every control reached; a file chosen with Enter on
  // "选择文件…" through the file chooser, a list of one's own with Space.
  const before = await tabThrough();
  console.log(`ok keyboard: Tab reaches all ${before.length} controls of the page before grading`);
  await tabTo('[data-chooses="files"]');
  await run(async () => {
    const chooser = await chooserOf('Enter');
    assert.ok(chooser.isMultiple(), 'several texts may be chosen at once');
    await chooser.accept([sample('english.txt')]);
  });
  assert.match(await page.$eval('#result-title', (e) => e.textContent), /^english\.txt/);
  const after = await tabThrough();
  assert.ok(after.some((c) => c.startsWith('需讲解的词 (CSV)')), 'the bar offers the words to teach: ' + after.join(' | '));
  await tabTo('[data-chooses="own4"]');
  const listChooser = await chooserOf('Space');
  const ownList = path.join(work, 'my-level4.txt');
  fs.writeFileSync(ownList, 'book\nlibrary\n');
  await listChooser.accept([ownList]);
  await page.waitForFunction(() => document.getElementById('list-names').textContent.includes('my-level4.txt'));
  console.log(`ok keyboard: a text chosen with Enter, a list with Space, through the file chooser; ` +
              `after grading Tab reaches all ${after.length} controls`);

  // Pasted: the report shown holds the figures of the native JSON report.
  const english = fs.readFileSync(sample('english.txt'), 'utf8');
  const paste = (text) => page.$eval('#paste', (box, text) => { box.value = text; box.dispatchEvent(new Event('input')); }, text);
  await run(async () => {
    await paste(english);
    assert.strictEqual(await page.$eval('#paste-name', (e) => e.value), 'The Library on Willow Street',
                       'a paste is named by its first line');
    await page.click('#grade-paste');
  });
  const pastedNative = nativeOne(sample('english.txt'), 'english');
  const pasted = await downloadAll();
  await axe(page, 'the page after grading');
  // The report's document in the order a reader needs: title, answer, figures, words to teach, the text.
  const order = await page.evaluate(() => {
    const report = document.getElementById('report').contentDocument;
    const parts = ['h1', '.answer .headline', 'table.figures', '.lists', '.text-section'].map((s) => report.querySelector(s));
    return parts.map((p, k) => (!p ? 'missing' : k && !(parts[k - 1].compareDocumentPosition(p) & Node.DOCUMENT_POSITION_FOLLOWING) ? 'before' : 'ok'));
  });
  assert.deepStrictEqual(order, ['ok', 'ok', 'ok', 'ok', 'ok'], 'the report\'s document order: title, answer, table, words, text');
  console.log('ok the report shown: title, answer, figures, words to teach, then the text, in the order of its document');
  // The report reads in the page's own scroll: the frame is as tall as the report.
  const heights = await page.evaluate(() => {
    const frame = document.getElementById('report');
    return [frame.clientHeight, frame.contentDocument.documentElement.scrollHeight];
  });
  assert.ok(heights[0] + 1 >= heights[1] && heights[1] > 768, `the frame is as tall as its report (${heights.join(' / ')} px)`);
  // The frame's own download starts a download of the words to teach, the bar's the same bytes.
  const frameWords = await downloadAll('#report', async () => {
    const inner = await (await page.$('#report')).contentFrame();
    const link = await inner.$('a[download$=".words.csv"]');
    await link.click();
  });
  assert.deepStrictEqual(Object.keys(frameWords), ['The Library on Willow Street.words.csv'], 'the frame\'s link downloads');
  assert.ok(frameWords['The Library on Willow Street.words.csv'].equals(pastedNative['english.words.csv']),
            'the frame\'s words file is the native --words file');
  assert.ok(pasted['The Library on Willow Street.words.csv'].equals(pastedNative['english.words.csv']),
            'the bar\'s words file is the native --words file');
  await axeFile(pasted['The Library on Willow Street.report.htm'], 'english.report.htm', 'the report page');
  // The pasted text has a name of its own; every figure and word is the native report's.
  const unnamed = (bytes) => { const r = JSON.parse(bytes.toString('utf8')); for (const t of r.texts) delete t.name; return r; };
  assert.deepStrictEqual(unnamed(pasted['The Library on Willow Street.report.json']), unnamed(pastedNative['english.report.json']),
                         'pasted: the JSON report is the native one but for the name');
  // What the frame shows is the report page offered for download, the native page's bytes.
  const shown = await page.evaluate(() => document.getElementById('report').srcdoc);
  assert.strictEqual(shown, pasted['The Library on Willow Street.report.htm'].toString('utf8'), 'pasted: the report shown is the report page');
  assert.ok((await reportDom()).includes('<p class="headline">'), 'pasted: the report shows its answer');
  assert.ok(pasted['The Library on Willow Street.level4.txt'].equals(pastedNative['english.level4.txt']), 'pasted: level-4 words');
  assert.ok(pasted['The Library on Willow Street.htm'].equals(pastedNative['english.htm']), 'pasted: the classic page');
  console.log('ok paste: named by its first line; the figures shown are the native report\'s; downloads as native; ' +
              'the frame\'s and the bar\'s words files download');
  await shot('report-laptop.png', 1366, 768);
  await shot('report-phone.png', 390, 844);
  await page.setViewport({ width: 1366, height: 768 });

  // The class's known words. A click on a word to teach marks it known: the
  // report is graded again with it, every download the native program's
  // with --known and the file the page exports; the list is kept in the
  // browser; a click on a form of it in the report's list of known words
  // takes it off again. A file imported is taken as --known takes it, and
  // one that is not UTF-8 is refused with the native program's line.
  {
    await choose(sample('english.txt'));
    const inReport = (selector) => page.evaluate((selector) => Array.from(
      document.getElementById('report').contentDocument.querySelectorAll(selector), (s) => s.textContent), selector);
    const taught = () => inReport('ol.words[data-class="level6"] span.word, ol.words[data-class="other"] span.word');
    const knownListed = async () => (await inReport('ol.words[data-class="known"] span.word')).sort();
    const clickWord = (selector, word) => page.evaluate((selector, word) => {
      const report = document.getElementById('report').contentDocument;
      Array.from(report.querySelectorAll(selector)).find((s) => s.textContent === word).click();
    }, selector, word);
    assert.ok((await taught()).includes('trolley'), 'trolley is a word to teach');
    await run(() => clickWord('ol.words[data-class="other"] span.word', 'trolley'));
    assert.ok(!(await taught()).includes('trolley'), 'a word marked known is not taught');
    assert.deepStrictEqual(await knownListed(), ['trolley', 'trolleys'], 'the report lists the text\'s words the class knows');
    assert.strictEqual(await page.$eval('#known-count', (e) => e.textContent), '1 个');
    const exported = await downloadAll('#known-export', () => page.click('#known-export'));
    assert.deepStrictEqual(Object.keys(exported), ['本班已知词.txt'], 'the known words export as one file');
    assert.strictEqual(exported['本班已知词.txt'].toString('utf8'), '\ufefftrolley\r\n', 'one word a line, as --known takes it');
    const knownFile = path.join(work, 'class-known.txt');
    fs.writeFileSync(knownFile, exported['本班已知词.txt']);
    sameBytes(await downloadAll(), nativeOne(sample('english.txt'), 'english', ['--known', knownFile]), 'marked known');
    // Kept in the browser: a page opened anew has them.
    const again = await browser.newPage();
    await again.goto(pageUrl);
    await again.waitForFunction(() => !document.getElementById('grade-paste').disabled, { timeout: 30000 });
    assert.strictEqual(await again.$eval('#known-count', (e) => e.textContent), '1 个', 'the known words are kept');
    await again.close();
    // Taken off again by a form of it.
    await run(() => clickWord('ol.words[data-class="known"] span.word', 'trolleys'));
    assert.ok((await taught()).includes('trolley'), 'a word taken off the known words is taught again');
    assert.deepStrictEqual(await knownListed(), []);
    assert.strictEqual(await page.$eval('#known-count', (e) => e.textContent), '0 个');
    // Imported: a file that is no UTF-8 is refused as the native program refuses it.
    const gbk = path.join(work, 'gbk-known.txt');
    fs.writeFileSync(gbk, Buffer.from([0x62, 0x6f, 0x6f, 0x6b, 0x0d, 0x0a, 0xb5, 0xa5, 0xb4, 0xca, 0x0d, 0x0a]));
    await (await page.$('#known-file')).uploadFile(gbk);
    await page.waitForFunction(() => document.querySelectorAll('#refused li').length > 0, { timeout: 10000 });
    let nativeRefusal = '';
    try {
      execFileSync(lexorin, ['--known', gbk, '--report', path.join(work, 'never.json'), '--out', path.join(work, 'never'),
                             sample('english.txt')], { stdio: 'pipe' });
    } catch (failed) {
      nativeRefusal = failed.stderr.toString().trim().replace(gbk, 'gbk-known.txt');
    }
    assert.deepStrictEqual(await refusedLines(), [nativeRefusal], 'a known-words file that is no UTF-8 is refused');
    assert.strictEqual(await page.$eval('#known-count', (e) => e.textContent), '0 个');
    const good = path.join(work, 'good-known.txt');
    fs.writeFileSync(good, 'Trolley\r\n\r\n  archive \r\n');
    await run(async () => (await page.$('#known-file')).uploadFile(good));
    assert.strictEqual(await page.$eval('#known-count', (e) => e.textContent), '2 个');
    sameBytes(await downloadAll(), nativeOne(sample('english.txt'), 'english', ['--known', good]), 'imported');
    await run(() => page.click('#known-clear'));
    assert.strictEqual(await page.$eval('#known-count', (e) => e.textContent), '0 个');
    assert.deepStrictEqual(await knownListed(), []);
    console.log('ok known words: a word to teach marked with a click, the report graded again as native --known, ' +
                'exported, kept in the browser, taken off by a form of it; a file imported, one in GBK refused');
  }

  // Two passages pasted, one kept, the other renamed by hand: compared in one summary.
  await paste('First passage\n' + english);
  await page.click('#keep-paste');
  assert.strictEqual(await page.$eval('#paste', (e) => e.value), '', 'the box is emptied for the next passage');
  await paste('Second passage\n' + english.slice(0, 2000));
  await page.$eval('#paste-name', (box) => { box.value = '第二篇'; box.dispatchEvent(new Event('input')); });
  await run(() => page.click('#grade-paste'));
  const rows = await page.evaluate(() =>
    Array.from(document.getElementById('report').contentDocument.querySelectorAll('table.texts a[href]'), (a) => a.textContent));
  assert.deepStrictEqual(rows.sort(), ['First passage.txt', '第二篇.txt'], 'two pastes in one summary');
  await page.evaluate(() => { for (const b of document.querySelectorAll('#pasted button')) b.click(); });
  console.log('ok pastes: two passages, one named by hand, compared in one summary');

  // Files of each kind, one at a time.
  await choose(sample('chinese_gbk.txt'));
  sameBytes(await downloadAll(), nativeOne(sample('chinese_gbk.txt'), 'chinese_gbk'), 'GBK sample');
  console.log('ok GBK sample: every download as native');

  // UTF-16 with a byte order mark is graded as its UTF-8 text (with UTF-8's
  // mark), as the native program grades it.
  const utf8Dir = fs.mkdtempSync(path.join(work, 'utf8-'));
  const utf16Dir = fs.mkdtempSync(path.join(work, 'utf16-'));
  const letter = '\ufeffDear students,\r\nThe naïve reader meets “curly quotes” and 汉字 beside English words.\r\n';
  fs.writeFileSync(path.join(utf8Dir, 'letter.txt'), letter, 'utf8');
  fs.writeFileSync(path.join(utf16Dir, 'letter.txt'), Buffer.from(letter, 'utf16le'));
  await choose(path.join(utf16Dir, 'letter.txt'));
  const utf16 = nativeOne(path.join(utf8Dir, 'letter.txt'), 'letter');
  delete utf16['letter.report.htm'];  // it names the encoding the file was in
  sameBytes(await downloadAll(), utf16, 'UTF-16 text');
  console.log('ok UTF-16 text: graded as its UTF-8 text');

  // A Word document: graded as the text a reader sees in it, every download
  // the native program's for the same document.
  const documents = path.join(source, 'tests/fixtures/documents');
  await choose(path.join(documents, 'reading.docx'));
  sameBytes(await downloadAll(), nativeOne(path.join(documents, 'reading.docx'), 'reading'), '.docx');
  console.log('ok .docx: graded as its text, every download as native');
  await choose(path.join(documents, 'reading.odt'));
  sameBytes(await downloadAll(), nativeOne(path.join(documents, 'reading.odt'), 'reading'), '.odt');
  console.log('ok .odt: graded as its text, every download as native');

  // Not a text, or a broken or oversized document among texts: each refused
  // with the engine's line, the same as the native program's; the others graded.
  const otherDir = fs.mkdtempSync(path.join(work, 'other-'));
  const pdf = path.join(otherDir, 'paper.pdf');
  fs.writeFileSync(pdf, '%PDF-1.7\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\nendobj\n', 'latin1');
  const binary = path.join(otherDir, 'data.bin');
  fs.writeFileSync(binary, Buffer.from([0x41, 0x42, 0x00, 0x01, 0x02, 0x43]));
  const refusedFiles = [pdf, binary, path.join(documents, 'bomb.docx'), path.join(documents, 'cut.docx'),
                        path.join(documents, 'damaged.docx'), path.join(documents, 'damaged.odt')];
  await choose(refusedFiles[0], refusedFiles[1], sample('english.txt'), ...refusedFiles.slice(2));
  const lines = await refusedLines();
  const nativeLine = (file) => {
    try {
      execFileSync(lexorin, ['--out', fs.mkdtempSync(path.join(work, 'refused-')), file], { stdio: 'pipe' });
    } catch (failed) {
      return failed.stderr.toString().split('\n')[0].replace(path.dirname(file) + '/', '');
    }
    throw new Error('the native program graded ' + file);
  };
  assert.deepStrictEqual(lines, refusedFiles.map(nativeLine));
  assert.match(lines[0], /^paper\.pdf：这是 PDF 文档，不是纯文本/);
  assert.match(lines[2], /^bomb\.docx：.*压缩炸弹/);
  assert.match(await page.$eval('#status', (e) => e.textContent), /1 篇已分析/);
  console.log('ok refused: ' + lines.join(' | '));

  // Three texts at once: the summary with three rows, each a click from its report.
  const three = [sample('english.txt'), sample('chinese_gbk.txt'), path.join(utf8Dir, 'letter.txt')];
  await choose(...three);
  const summaryLinks = await page.evaluate(() =>
    Array.from(document.getElementById('report').contentDocument.querySelectorAll('a[href]'))
      .filter((a) => /^\.\/\d+\.htm$/.test(a.getAttribute('href'))).length);
  assert.strictEqual(summaryLinks, 3, 'the summary has a row for each text');
  const set = await downloadAll();
  sameBytes(set, nativeSet(three), 'three texts');
  await axeFile(set['report.htm'], 'summary.htm', 'the summary page');
  await shot('summary-laptop.png', 1366, 768);
  await shot('summary-phone.png', 390, 844);
  await shot('summary-rows-laptop.png', 1366, 768, 'table.texts');
  await shot('summary-rows-phone.png', 390, 844, 'table.texts');
  await page.setViewport({ width: 1366, height: 768 });

  await page.evaluate(() => {
    const links = document.getElementById('report').contentDocument.querySelectorAll('a[href]');
    Array.from(links).find((a) => a.textContent.includes('chinese_gbk')).click();
  });
  assert.match(await page.$eval('#result-title', (e) => e.textContent), /^chinese_gbk\.txt/);
  sameBytes(await downloadAll(), nativeOne(sample('chinese_gbk.txt'), 'chinese_gbk'), 'a text of the three');
  console.log('ok three texts: summary with three rows, the set\'s JSON and CSV as native, a row opens its report');

  // 20 MiB: it finishes, the progress moves, and the page answers meanwhile.
  const big = path.join(work, 'big.txt');
  const block = fs.readFileSync(sample('english.txt'));
  const copies = Math.ceil((20 << 20) / block.length);
  fs.writeFileSync(big, Buffer.concat(Array(copies).fill(block)).subarray(0, 20 << 20));
  await page.evaluate(() => { delete document.body.dataset.state; });
  const started = Date.now();
  await (await page.$('#files')).uploadFile(big);
  let slowest = 0;
  const seen = new Set();
  for (;;) {
    const asked = Date.now();
    const state = await page.evaluate(() => [document.body.dataset.state || '', document.getElementById('progress').value]);
    slowest = Math.max(slowest, Date.now() - asked);
    if (state[0]) break;
    if (state[1] > 0 && state[1] < 1) seen.add(state[1]);
    if (Date.now() - started > 120000) throw new Error('20 MiB: not done in 2 minutes');
    await new Promise((r) => setTimeout(r, 50));
  }
  await page.waitForFunction(() => {
    const d = document.getElementById('report').contentDocument;
    return d && d.readyState === 'complete' && d.body && d.body.childElementCount > 0;
  }, { timeout: 60000 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));  // laid out, painted
  const took = Date.now() - started;
  assert.strictEqual(await page.evaluate(() => document.body.dataset.state), 'done');
  assert.ok(seen.size >= 2, `the progress moved (${seen.size} values seen)`);
  assert.ok(slowest < 2000, `the page answered within 2 s while it ran (slowest ${slowest} ms)`);
  console.log(`ok 20 MiB: from the choice to the report shown ${(took / 1000).toFixed(1)} s; ` +
              `${seen.size} progress values; the page answered within ${slowest} ms`);

  // A long text's report comes to the frame a piece at a time as the reader
  // opens its folded parts and scrolls: at the end the frame holds the whole
  // text of the report.
  const long = path.join(work, 'long.txt');
  fs.writeFileSync(long, Buffer.concat(Array(Math.ceil((1 << 20) / block.length)).fill(block)).subarray(0, 1 << 20));
  await choose(long);
  const nativeReport = nativeOne(long, 'long')['long.report.htm'].toString('utf8');
  const pieces = await page.evaluate(async (nativeReport) => {
    const frame = document.getElementById('report');
    const frameText = () => Array.from(frame.contentDocument.querySelectorAll('div.text'), (d) => d.textContent).join('');
    const shown = [frameText().length];
    for (const part of frame.contentDocument.querySelectorAll('details')) part.open = true;  // the folded parts too
    for (let i = 0; i < 1000; ++i) {
      window.scrollTo(0, document.documentElement.scrollHeight);
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      const now = frameText().length;
      if (now === shown[shown.length - 1] && i > 2) break;
      if (now !== shown[shown.length - 1]) shown.push(now);
    }
    const report = new DOMParser().parseFromString(nativeReport, 'text/html');
    const whole = Array.from(report.querySelectorAll('div.text'), (d) => d.textContent).join('');
    return { shown, whole: whole.length, same: frameText() === whole };
  }, nativeReport);
  assert.ok(pieces.shown.length >= 3, `the long text came in pieces (${pieces.shown.join(', ')} characters)`);
  assert.ok(pieces.shown[0] < pieces.whole, 'at first only a piece of the long text is shown');
  assert.ok(pieces.same, `after scrolling the frame holds the report's whole text (${pieces.shown.at(-1)} of ${pieces.whole})`);
  console.log(`ok long text: shown in ${pieces.shown.length} steps as the frame is scrolled, at the end all ${pieces.whole} characters`);

  // The reader: chosen on the page, the text shown is graded again for it,
  // every download the native program's for --reader; the choice is kept
  // across a reload, and the report's own switch shows another reader's answer.
  await choose(sample('english.txt'));
  const shownAnswer = () => page.evaluate(() => {
    const report = document.getElementById('report').contentDocument;
    const shown = Array.from(report.querySelectorAll('.answer')).filter((e) => e.getClientRects().length);
    const checked = report.querySelector('input[name=reader]:checked');
    return [shown.length, checked && checked.id, shown.map((e) => e.querySelector('.headline').textContent).join()];
  });
  assert.strictEqual((await shownAnswer())[1], 'reader-cet4', 'the report is for 四级 unless another reader is chosen');
  await run(() => page.select('#reader', 'kaoyan'));
  sameBytes(await downloadAll(), nativeOne(sample('english.txt'), 'english', ['--reader', 'kaoyan']), 'graded again for 考研');
  const kaoyan = JSON.parse(fs.readFileSync(path.join(downloadDir, 'english.report.json'), 'utf8')).total.verdict;
  assert.strictEqual(kaoyan.reader, 'kaoyan');
  assert.deepStrictEqual(await shownAnswer(), [1, 'reader-kaoyan', await page.evaluate(() => {
    const mark = document.getElementById('report').contentDocument.querySelector('.for-kaoyan .mark');
    return mark.textContent;
  }) + kaoyan.headline], 'the report shown is for 考研');
  await page.reload();
  await page.waitForFunction(() => !document.getElementById('grade-paste').disabled, { timeout: 30000 });
  assert.strictEqual(await page.$eval('#reader', (box) => box.value), 'kaoyan', 'the reader chosen is kept across a reload');
  await choose(sample('english.txt'));
  sameBytes(await downloadAll(), nativeOne(sample('english.txt'), 'english', ['--reader', 'kaoyan']), 'after a reload, for 考研');
  // The report's own switch, in the frame: a click on 初中 shows 初中's answer alone.
  await (await (await page.$('#report')).contentFrame()).click('label[for=reader-junior]');
  const junior = await shownAnswer();
  const juniorVerdict = JSON.parse(nativeOne(sample('english.txt'), 'english', ['--reader', 'junior'])['english.report.json']).total.verdict;
  assert.ok(junior[0] === 1 && junior[1] === 'reader-junior' && junior[2].endsWith(juniorVerdict.headline),
            'the report\'s switch shows 初中\'s headline, ' + juniorVerdict.headline + ': ' + junior.join(' | '));
  await run(() => page.select('#reader', 'cet4'));
  console.log('ok reader: 考研 chosen, the text graded again and every download as native --reader kaoyan; ' +
              'kept across a reload; the report\'s own switch shows 初中');

  assert.deepStrictEqual(axeFaults, [], 'axe-core: no serious or critical violation');
  assert.deepStrictEqual(requests, [], 'no request leaves the page');
  assert.deepStrictEqual(errors, [], 'no script error');
  console.log('ok no request left the page');
  await browser.close();
}

main().catch((error) => { console.error(error); process.exit(1); });
