// Plain reference versions of what the product does to bytes, written for
// clarity and apart from the product's code, so that property tests and fuzzers
// can compare whole results against them: the text-mode read, the splitting of
// a word-list file into entries, the words of a text, and the reading back of
// an HTML page into the text it transcribes.
#pragma once

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace reference {

// The input as a text-mode stream delivers it: CR LF as LF, the end at 0x1A.
inline std::string readInTextMode(const std::string& raw) {
    std::string text;
    for (size_t i = 0; i < raw.size(); ++i) {
        char b = raw[i];
        if (b == '\x1A') break;
        if (b == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') {
            b = '\n';
            ++i;
        }
        text += b;
    }
    return text;
}

// An output file as written on disk, back into what was written: every LF is
// stored as CR LF. Gives false when some LF on disk lacks its CR.
inline bool undoLineEnds(const std::string& disk, std::string& written) {
    written.clear();
    for (size_t i = 0; i < disk.size(); ++i) {
        if (disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n') continue;
        if (disk[i] == '\n' && (i == 0 || disk[i - 1] != '\r')) return false;
        written += disk[i];
    }
    return true;
}

// The entries of a word-list file, sorted: pieces read as the C library's line
// reader reads them with room for 1023 bytes, each without its final LF, one
// more empty entry when the file ends right after a piece. An entry is a C text,
// so it ends at a NUL byte.
inline std::vector<std::string> wordListEntries(const std::string& raw) {
    std::string text = readInTextMode(raw);
    std::vector<std::string> entries;
    size_t pos = 0;
    bool atEnd = false;
    while (!atEnd) {
        std::string piece;
        while (piece.size() < 1023) {
            if (pos == text.size()) {
                atEnd = true;
                break;
            }
            piece += text[pos++];
            if (piece.back() == '\n') break;
        }
        piece = piece.substr(0, piece.find('\0'));
        if (!piece.empty() && piece.back() == '\n') piece.pop_back();
        entries.push_back(piece);
    }
    std::sort(entries.begin(), entries.end());  // char_traits<char> compares unsigned bytes
    return entries;
}

// The pieces that repeated calls of the C library's line reader give for a text
// when each call has room for `room` bytes: each piece stops after a LF, at the
// room or at the end of the text.
inline std::vector<std::string> linePieces(const std::string& text, size_t room) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (pos < text.size()) {
        std::string piece;
        while (piece.size() < room && pos < text.size()) {
            piece += text[pos++];
            if (piece.back() == '\n') break;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

inline bool isLetter(char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

inline std::string lowered(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    return word;
}

// The words of a text, in order and in their own case: maximal runs of ASCII letters.
inline std::vector<std::string> letterRuns(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    for (char b : text) {
        if (isLetter(b)) {
            run += b;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    if (!run.empty()) runs.push_back(run);
    return runs;
}

inline std::set<std::string> distinctLowerWords(const std::string& text) {
    std::set<std::string> words;
    for (const std::string& run : letterRuns(text)) words.insert(lowered(run));
    return words;
}

enum PageClass { kPlain = 0, kGreen = 1, kRed = 2 };

struct PageWord {
    std::string word;  // in its own case
    PageClass pageClass;
};

// What an HTML page says: the text it transcribes and its words with their
// markup. `wellFormed` is false, with `problem` telling why, when the page holds
// anything but the transcription: unknown markup or escapes, a tag that is not
// closed or holds no word, one "&nbsp;" alone, or a space byte next to another
// space.
struct DecodedPage {
    bool wellFormed = true;
    std::string problem;
    std::string text;
    std::vector<PageWord> words;
};

inline DecodedPage decodePage(const std::string& page) {
    static const char kGreenTag[] = "<font color='#008000'>";
    static const char kRedTag[] = "<font color='#ff0000'>";
    static const char kEndTag[] = "</font>";
    static const char* const kEscapes[][2] = {
        {"&nbsp;", " "}, {"&quot;", "\""}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}};
    DecodedPage out;
    auto fail = [&out](const std::string& why, size_t at) {
        out.wellFormed = false;
        out.problem = why + " at byte " + std::to_string(at);
        return out;
    };
    auto at = [&page](size_t i, const char* what) { return page.compare(i, std::strlen(what), what) == 0; };

    size_t i = 0;
    size_t nbspRun = 0;       // "&nbsp;" just read, one after another
    bool lastWasSpace = false;  // a space byte or "&nbsp;" was the last thing read
    std::string plainWord;
    auto endPlainWord = [&]() {
        if (!plainWord.empty()) out.words.push_back({plainWord, kPlain});
        plainWord.clear();
    };
    while (i < page.size()) {
        bool isNbsp = at(i, "&nbsp;");
        if (nbspRun == 1 && !isNbsp) return fail("a single &nbsp;", i);
        if (!isNbsp) nbspRun = 0;
        char b = page[i];
        if (isLetter(b)) {
            plainWord += b;
            out.text += b;
            lastWasSpace = false;
            ++i;
            continue;
        }
        endPlainWord();
        if (b == '<') {
            if (at(i, "<br>\n")) {
                out.text += '\n';
                i += 5;
            } else if (at(i, kGreenTag) || at(i, kRedTag)) {
                PageClass pageClass = at(i, kGreenTag) ? kGreen : kRed;
                size_t start = i + std::strlen(kGreenTag);
                size_t end = start;
                while (end < page.size() && isLetter(page[end])) ++end;
                if (end == start || !at(end, kEndTag)) return fail("a tag without one word in it", i);
                if (!out.text.empty() && isLetter(out.text.back())) return fail("two words touching", i);
                out.words.push_back({page.substr(start, end - start), pageClass});
                out.text += page.substr(start, end - start);
                i = end + std::strlen(kEndTag);
                if (i < page.size() && isLetter(page[i])) return fail("two words touching", i);
            } else {
                return fail("unknown markup", i);
            }
            lastWasSpace = false;
            continue;
        }
        if (b == '&') {
            bool known = false;
            for (const auto& escape : kEscapes) {
                if (!at(i, escape[0])) continue;
                if (isNbsp) {
                    if (lastWasSpace && nbspRun == 0) return fail("a space next to &nbsp;", i);
                    ++nbspRun;
                }
                out.text += escape[1];
                i += std::strlen(escape[0]);
                known = true;
                break;
            }
            if (!known) return fail("unknown escape", i);
            lastWasSpace = isNbsp;
            continue;
        }
        if (b == ' ' && lastWasSpace) return fail("a space next to another space", i);
        if (b == '"' || b == '>' || b == '\n') return fail("a byte that should be escaped", i);
        out.text += b;
        lastWasSpace = b == ' ';
        ++i;
    }
    if (nbspRun == 1) return fail("a single &nbsp;", i);
    endPlainWord();
    return out;
}

// The lines of a found-word file as written (LF line ends); false when it does
// not end with a line end or holds an empty line.
inline bool splitLines(const std::string& written, std::vector<std::string>& lines) {
    lines.clear();
    if (written.empty()) return true;
    if (written.back() != '\n') return false;
    size_t start = 0;
    for (size_t lf; (lf = written.find('\n', start)) != std::string::npos; start = lf + 1) {
        if (lf == start) return false;
        lines.push_back(written.substr(start, lf - start));
    }
    return true;
}

}  // namespace reference
