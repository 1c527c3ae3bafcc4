// The words a class knows, as the page keeps them: in this browser's
// storage, one list for every text graded here, exported and imported as the
// file `lexorin --known` takes (UTF-8, one word a line). A click on a word in
// the report marks it known, or, in the report's list of the words the class
// knows, takes it off again; the engine then grades the texts again.
'use strict';

const kKnownStorage = 'lexorin.known-words';

// The list kept, in ascending order; empty where the browser keeps nothing
// (storage refused, as in a private window of some browsers).
function storedKnownWords() {
  try {
    return (localStorage.getItem(kKnownStorage) || '').split('\n').filter((w) => w);
  } catch (error) {
    return [];
  }
}

function storeKnownWords(words) {
  try {
    localStorage.setItem(kKnownStorage, words.join('\n'));
  } catch (error) {
    // Kept for this visit alone.
  }
}

// A word as the engine compares it: lower case (ASCII letters; the words
// of the text are lower-cased so), without the blanks around it.
function knownWordOf(text) {
  return text.replace(/^[ \t\r\f]+|[ \t\r\f]+$/g, '').replace(/[A-Z]/g, (c) => c.toLowerCase());
}

// The words of a file the engine took, as it takes them: lines, the byte
// order mark and blank lines let go, each word once, in ascending order.
function knownWordsOfFile(bytes) {
  const words = new Set();
  for (const line of new TextDecoder('utf-8').decode(bytes).split('\n')) {
    const word = knownWordOf(line);
    if (word) words.add(word);
  }
  return Array.from(words).sort();
}

// The file of the words: UTF-8 with a byte order mark and CR LF line ends,
// as Notepad on Chinese Windows saves it and reads it.
function knownWordsFile(words) {
  return new TextEncoder().encode('\ufeff' + words.map((w) => w + '\r\n').join(''));
}

// What a click at `target` in the report asks: {word, known} to mark the
// word known (a word to teach, one of the most frequent, or a word of the
// text), {word, known: false} to take it off (a word of the list of those
// the class knows); null for anything else.
function knownWordClicked(target) {
  const element = target.closest && target.closest('ol.words span.word, .top span[lang="en"], div.text font');
  if (!element) return null;
  const word = knownWordOf(element.textContent);
  if (!word) return null;
  const list = element.closest('ol.words');
  if (!list) return { word, known: true };
  if (list.dataset.class === 'known') return { word, known: false };
  if (list.dataset.class === 'level6' || list.dataset.class === 'other') return { word, known: true };
  return null;
}

// The report's words that a click marks, shown so.
function showMarkable(page) {
  const style = page.createElement('style');
  style.textContent = 'ol.words[data-class="level6"] span.word, ol.words[data-class="other"] span.word, ' +
    'ol.words[data-class="known"] span.word, .top span[lang="en"], div.text font { cursor: pointer; }\n' +
    'ol.words span.word:hover, .top span[lang="en"]:hover, div.text font:hover { outline: 1px dashed currentColor; }';
  page.head.append(style);
}
