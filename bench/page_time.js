// The browser page in Debian's chromium, from file://: how long from the
// choice of a file to its report laid out in the frame (the frame loaded,
// then two animation frames), RUNS times in one page.
//   NODE_PATH=build/web-test/npm/node_modules node bench/page_time.js PAGE FILE [RUNS]
// (scripts/test-web.sh installs puppeteer-core there.)
'use strict';
const path = require('path');
const puppeteer = require('puppeteer-core');

async function main() {
  const [page, file, runs = '3'] = process.argv.slice(2);
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking', ...sandbox],
  });
  const tab = await browser.newPage();
  await tab.setViewport({ width: 1366, height: 900 });
  await tab.goto('file://' + path.resolve(page));
  await tab.waitForFunction(() => !document.getElementById('grade-paste').disabled, { timeout: 30000 });
  const seconds = (ms) => (ms / 1000).toFixed(2) + ' s';
  for (let run = 0; run < Number(runs); ++run) {
    await tab.evaluate(() => {  // the report before goes
      delete document.body.dataset.state;
      document.getElementById('report').removeAttribute('srcdoc');
    });
    const started = Date.now();
    await (await tab.$('#files')).uploadFile(file);
    await tab.waitForFunction(() => document.body.dataset.state, { timeout: 300000, polling: 20 });
    const graded = Date.now();
    await tab.waitForFunction(() => {
      const d = document.getElementById('report').contentDocument;
      return d && d.readyState === 'complete' && d.querySelector('table');
    }, { timeout: 300000, polling: 20 });
    await tab.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    const shown = Date.now();
    const status = await tab.$eval('#status', (e) => e.textContent);
    console.log(`graded ${seconds(graded - started)}, report laid out ${seconds(shown - started)} (${status})`);
  }
  await browser.close();
}

main().catch((error) => { console.error(error); process.exit(1); });
