// How the page shows a report in its frame. The report of a long text holds
// the whole coloured text, some 27 MB of HTML for 20 MiB of English, and all
// its listed words, tens of thousands for a text of many names. Folded away
// they are still parsed: Chromium took 3.6 s to show the report of 20 MiB of
// English and 11 s for 20 MiB of licence texts (a minute before the text was
// folded). So the frame is given the report with each long part (the text's
// div.text or each of its folded parts, each list's ol.words) empty, and each
// is filled a piece at a time while its end is near the reader's view: at
// first, when the reader scrolls down, when a folded part is opened. What is
// shown is the same HTML, only later; the downloads are the engine's bytes as
// they are.
'use strict';

// The long parts: where each begins (up to the end of its start tag) and the
// tag that ends it, which none of its content holds.
const kLongParts = [{ start: '<div class="text"', end: '</div>', selector: 'div.text' },
                    { start: '<ol class="words"', end: '</ol>', selector: 'ol.words' }];
const kPiece = 1 << 17;  // characters

// The content cut after a line end some kPiece characters on, or, with no
// line end near, before the next tag that opens: every piece is whole
// elements (the coloured text is words in <font>, escapes and <br>, a list
// an item a line; no tag goes across a line end).
function piecesOf(text) {
  const pieces = [];
  let at = 0;
  while (text.length - at > kPiece) {
    let cut = text.indexOf('\n', at + kPiece) + 1;
    if (cut === 0 || cut - at > 4 * kPiece) {
      cut = at + kPiece;
      while ((cut = text.indexOf('<', cut)) >= 0 && text[cut + 1] === '/') ++cut;
      if (cut < 0) break;
    }
    pieces.push(text.slice(at, cut));
    at = cut;
  }
  pieces.push(text.slice(at));
  return pieces;
}

// The report with its long parts empty, and for each, in the order of the
// page, its pieces; or the report as it is when no part is longer than a piece.
function lightened(html) {
  const rests = [];
  let shown = '';
  let at = 0;
  for (;;) {
    let part = null;
    let start = -1;
    for (const kind of kLongParts) {
      const found = html.indexOf(kind.start, at);
      if (found >= 0 && (start < 0 || found < start)) [part, start] = [kind, found];
    }
    if (!part) break;
    const from = html.indexOf('>', start) + 1;
    const end = from > 0 ? html.indexOf(part.end, from) : -1;
    if (end < 0) break;
    shown += html.slice(at, from);
    rests.push(piecesOf(html.slice(from, end)));
    at = end;
  }
  if (!rests.some((rest) => rest.length > 1)) return { html, rests: [] };
  return { html: shown + html.slice(at), rests };
}

// The frame is as tall as its report, so the report reads in the page's own
// scroll; what follows the last report shown is let go when another comes.
let stopFollowing = () => {};

// Shows `html` in `frame`, lightened unless `whole`; `onShown(document)` is
// called once it is loaded.
function showInFrame(frame, html, onShown, whole = false) {
  stopFollowing();
  const light = whole ? { html, rests: [] } : lightened(html);
  frame.onload = () => {
    frame.onload = null;
    const page = frame.contentDocument;
    if (!page) return;
    const parts = page.querySelectorAll(kLongParts.map((kind) => kind.selector).join(', '));
    // Not the report's usual shape: the whole of it, as it is.
    if (parts.length !== light.rests.length && light.rests.length) return showInFrame(frame, html, onShown, true);
    stopFollowing = followParts(frame, page, parts, light.rests);
    onShown(page);
  };
  frame.srcdoc = light.html;
}

// Keeps the frame as tall as its report and adds the next pieces to each long
// part that is shown (not folded away) and whose end is less than two
// screens below the top of the page's view. Gives what stops it.
function followParts(frame, page, parts, rests) {
  const view = frame.ownerDocument.defaultView;
  let asked = false;
  const fit = () => {
    const border = frame.offsetHeight - frame.clientHeight;
    const height = Math.ceil(page.documentElement.getBoundingClientRect().height) + border;
    if (frame.style.height !== height + 'px') frame.style.height = height + 'px';
  };
  const fill = () => {
    asked = false;
    const reach = 2 * view.innerHeight - frame.getBoundingClientRect().top;
    parts.forEach((part, k) => {
      const rest = rests[k] || [];
      while (rest.length && part.getClientRects().length && part.getBoundingClientRect().bottom < reach)
        part.insertAdjacentHTML('beforeend', rest.shift());
    });
    fit();
  };
  const ask = () => {
    if (!asked) view.requestAnimationFrame(fill);
    asked = true;
  };
  const sized = new view.ResizeObserver(fit);
  sized.observe(page.documentElement);
  view.addEventListener('scroll', ask, { passive: true });
  view.addEventListener('resize', ask);
  page.addEventListener('toggle', ask, true);  // a folded part opened
  fit();
  ask();
  return () => {
    sized.disconnect();
    view.removeEventListener('scroll', ask);
    view.removeEventListener('resize', ask);
  };
}
