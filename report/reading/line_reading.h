// The reader's reading of one line of text: its tokens, as a reader takes
// them. A line is read on its own (a sentence begins with it), so pieces of
// a text can be read apart and their cut lines joined in order.
//
// - Chunks are what stands between spaces. A chunk that is a URL (a scheme,
//   or www.), an e-mail address, a file path (/etc/x, C:\x, ~/x) or a
//   command option (-s, --report) gives no words: it is one skipped chunk of
//   its kind, as is a format specifier or escape (%s, \n), a terminal escape
//   sequence, a run that mixes letters with digits or underscores (0x1f,
//   utf8, zh_CN), a number with a suffix (5th, 1990s), and a single letter
//   other than a and I (the C. of C. J. Keyser). Only chunks with a letter
//   are counted: a plain number was never a word.
// - Contractions and possessives are one token, graded as their word:
//   don't is do, won't will, I'm i, John's john, o'clock clock.
// - Abbreviations (Mr, Dr, e.g., U.S., ...) are tokens of their own kind,
//   their period no sentence end.
// - Hyphenated words count as their parts.
// - Each word token says how it was written where it stood: lower case, a
//   capital at a sentence start or inside one, or two capitals and more
//   (GNU, DVDs) in prose; such capitals in a heading or a run of capital
//   words (a licence's disclaimer) say nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/reading/folded_text.h"
#include "report/text_profile.h"  // SkippedKind

// How a word token was written where it stood.
enum Writing : uint8_t {
    kUseInLower,     // its first letter in lower case
    kUseCapitalAtStart,     // a capital where a sentence begins: no evidence of a name
    kUseCapitalInside,      // a capital inside a sentence
    kUseCapitals,    // two or more capitals (GNU, DVDs) among words that are not
    kUseNoEvidence  // capitals in a heading or a run of capital words, or a single capital (I, A)
};

// A token's bytes lie in its LineReading's `bytes`.
struct ReadToken {
    enum Kind : uint8_t { kWord, kAbbreviation };
    uint32_t wordAt, wordSize;  // lower case: the word graded (do for don't), or the abbreviation (e.g.)
    uint32_t writtenAt, writtenSize;  // as it stood (its letters folded)
    Kind kind = kWord;
    Writing writing = kUseInLower;
};

struct LineReading {
    std::vector<ReadToken> tokens;
    std::string bytes;  // of the tokens
    std::vector<uint64_t> hashes;  // room for the counts that take the tokens
    uint64_t skipped[kSkippedKinds] = {};
    uint64_t otherLetters = 0;
    // The line being read, folded: kept here for its room, line after line.
    // (Not a thread_local: the Windows build's threads end with their
    // thread_local objects' destructors reading storage already freed.)
    FoldedLine folded;

    std::string_view wordOf(const ReadToken& t) const { return std::string_view(bytes).substr(t.wordAt, t.wordSize); }
    std::string_view writtenOf(const ReadToken& t) const {
        return std::string_view(bytes).substr(t.writtenAt, t.writtenSize);
    }
    void clearTokens() {
        tokens.clear();
        bytes.clear();
    }
};

// Reads a folded line (folded_text.h), adding its tokens and figures to `out`.
void readFoldedLine(const std::string& line, LineReading& out);

// Reads `size` bytes of one line in `encoding` (no line feed among them).
void readLine(const unsigned char* bytes, size_t size, ReadingEncoding encoding, LineReading& out);
