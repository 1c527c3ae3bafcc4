// How the page shows a report in its frame. The report of a long text holds
// the whole coloured text, some 27 MB of HTML for 20 MiB of English, and its
// word lists, tens of thousands of items for a text of many names; Chromium
// took 15 to 18 s to parse and lay out the coloured text, and 4 s for the
// lists of 20 MiB of licence texts. So the frame is given the report with
// each long part (the text's div.text, each list's ol.words) cut down to a
// first piece, and the rest follows a piece at a time as the reader comes
// near the end of what is there: scrolling down, or opening a folded part.
// What is shown is the same HTML, only later; the downloads are the engine's
// bytes as they are.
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

// The report with each long part's first piece only, and for each long part,
// in the order of the page, the pieces still to come.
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
    const pieces = piecesOf(html.slice(from, end));
    shown += html.slice(at, from) + pieces[0];
    rests.push(pieces.slice(1));
    at = end;
  }
  if (!rests.some((rest) => rest.length)) return { html, rests: [] };
  return { html: shown + html.slice(at), rests };
}

// Shows `html` in `frame`, lightened unless `whole`; `onShown(document)` is
// called once it is loaded.
function showInFrame(frame, html, onShown, whole = false) {
  const light = whole ? { html, rests: [] } : lightened(html);
  frame.onload = () => {
    frame.onload = null;
    const page = frame.contentDocument;
    if (!page) return;
    const parts = page.querySelectorAll(kLongParts.map((kind) => kind.selector).join(', '));
    // Not the report's usual shape: the whole of it, as it is.
    if (parts.length !== light.rests.length && light.rests.length) return showInFrame(frame, html, onShown, true);
    if (light.rests.length) followParts(page, parts, light.rests);
    onShown(page);
  };
  frame.srcdoc = light.html;
}

// Adds the next pieces to each long part that is shown and whose end is less
// than two screens below the frame's view.
function followParts(page, parts, rests) {
  const view = page.defaultView;
  let asked = false;
  const fill = () => {
    asked = false;
    const reach = 2 * view.innerHeight;
    parts.forEach((part, k) => {
      const rest = rests[k];
      while (rest.length && part.getClientRects().length && part.getBoundingClientRect().bottom < reach)
        part.insertAdjacentHTML('beforeend', rest.shift());
    });
  };
  const ask = () => {
    if (!asked) requestAnimationFrame(fill);
    asked = true;
  };
  page.addEventListener('scroll', ask, { passive: true });
  page.addEventListener('toggle', ask, true);  // a folded part opened
  view.addEventListener('resize', ask);
  ask();
}
