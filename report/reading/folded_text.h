// The text of one line as the reader's reading sees it: decoded by its
// encoding (UTF-8 or GBK) into plain ASCII, where each Latin letter with a
// diacritic is its base letter (café is cafe), typographic apostrophes are
// the apostrophe, and each character that is no ASCII is one marker byte:
// a letter of another script (CJK, Cyrillic ...), which no English word
// holds, or a mark that separates (punctuation, a byte that decodes to
// nothing). A GBK character is always one marker: its trail byte, which may
// lie among the ASCII letters, is never read as one. A terminal escape
// sequence (ESC [ ... m) is one marker too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum class ReadingEncoding { kUtf8, kGbk };

// The encoding of a text by its first bytes, as the report page decides it:
// UTF-8 when most characters beyond ASCII there read as UTF-8, else GBK. The
// same bytes always give the same answer, however the text is cut later.
ReadingEncoding readingEncodingOf(const unsigned char* head, size_t size);

// The marker bytes of a folded line (all below 0x09, so no ASCII character
// of a text that is read is one of them).
const char kOtherLetter = '\x01';     // a letter of another script
const char kSeparator = '\x02';       // punctuation beyond ASCII, or bytes of no character
const char kSentenceEnd = '\x03';     // 。！？ and the like
const char kTerminalEscape = '\x04';  // one escape sequence

struct FoldedLine {
    std::string text;
    uint64_t otherLetters = 0;    // kOtherLetter markers
};

// The letters a Latin letter with a diacritic folds to, as a folded line
// holds it ("e" for é, "ae" for æ, "ss" for ß): of U+00C0 to U+017F and U+01CD
// to U+01DC; null for any other character (and for the signs × and ÷).
const char* foldedLatin(uint32_t c);

// Folds `size` bytes of one line (no line feed among them) into `out`.
void foldLine(const unsigned char* bytes, size_t size, ReadingEncoding encoding, FoldedLine& out);
