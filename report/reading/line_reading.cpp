/*
 * Splits a folded line at its spaces and turns each chunk into word and abbreviation tokens, or
 * into counts of what is left out. readLine folds the raw bytes and readFoldedLine passes each
 * chunk to chunk: plain letters go straight to letterRun, a chunk recognised as a whole is
 * counted, and the rest goes through tokens and run. The steps share the atStart flag in
 * LineState, so they must run in text order. run and letterRun return whether the period after
 * them is used up, and the caller must then step over it. judgeCapitals comes last, because it
 * weighs the whole line.
 */
#include "report/reading/line_reading.h"

#include <algorithm>
#include <cstring>

namespace {

// Setting bit 0x20 maps capitals onto small letters, and the cast wraps whatever lies below 'a' to
// a large value, so one comparison checks both ends: '@' gives 0x60 - 0x61, which wraps to 255.
bool isLetter(char c) { return static_cast<unsigned char>((c | 0x20) - 'a') < 26; }
bool isDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool isAlnum(char c) { return isLetter(c) || isDigit(c); }
bool isUpper(char c) { return static_cast<unsigned char>(c - 'A') < 26; }
char lower(char c) { return isUpper(c) ? static_cast<char>(c | 0x20) : c; }

std::string lowered(const char* p, size_t n) {
    std::string s(p, n);
    for (char& c : s) c = lower(c);
    return s;
}

bool listed(std::initializer_list<const char*> list, const std::string& word) {
    for (const char* w : list)
        if (word == w) return true;
    return false;
}

// The abbreviations a reader knows, written with periods and without.
bool isDottedAbbreviation(const std::string& word) {
    if (word.size() < 3 || word.size() > 6) return false;
    return listed({"a.m.", "p.m.", "e.g.", "i.e.", "u.s.", "u.k.", "o.k.", "u.n.", "a.d.", "b.c.", "ph.d.",
                   "u.s.a."}, word);
}
bool isPlainAbbreviation(const std::string& word) {
    // A new entry needs its first letter both in this string and in the similar test at the top of
    // letterRun, and at most four letters; otherwise it is never looked up.
    if (word.size() > 4 || !std::strchr("mdspjvecil", word[0])) return false;
    return listed({"mr", "mrs", "ms", "dr", "st", "prof", "jr", "sr", "vs", "etc", "cf", "inc", "ltd"}, word);
}

// The last part of a name with periods that makes it a web address or a file name.
bool isDomainEnd(const std::string& part) {
    return listed({"com", "org", "net", "edu", "gov", "io", "cn", "uk", "de", "jp", "fr", "info", "biz", "eu"},
                  part);
}
bool isFileEnd(const std::string& part) {
    return listed({"h", "c", "cc", "cpp", "hpp", "txt", "md", "htm", "html", "py", "sh", "js", "json", "xml", "conf",
                   "cfg", "ini", "log", "deb", "rpm", "gz", "bz2", "xz", "tar", "tgz", "zip", "exe", "dll", "so",
                   "o", "pl", "pm", "rb", "java", "css", "pdf", "png", "jpg", "gif", "svg", "doc", "docx", "el",
                   "mo", "po", "pot", "in", "am", "ac", "mk", "patch", "diff", "rst", "yaml", "yml", "toml", "db"},
                  part);
}

bool endsSentence(char c) { return c == '.' || c == '!' || c == '?' || c == ':' || c == kSentenceEnd; }
// The marks that may open and close a chunk around its word, by byte.
struct MarkTable {
    bool opener[256] = {};
    bool closer[256] = {};
    MarkTable() {
        for (const char* p = "([{<\"'`*"; *p; ++p) opener[static_cast<unsigned char>(*p)] = true;
        for (const char* p = ")]}>\"'`*.,;:!?"; *p; ++p) closer[static_cast<unsigned char>(*p)] = true;
        closer[static_cast<unsigned char>(kSentenceEnd)] = closer[static_cast<unsigned char>(kSeparator)] = true;
    }
};
const MarkTable kMarks;
bool isOpener(char c) { return kMarks.opener[static_cast<unsigned char>(c)]; }
bool isCloser(char c) { return kMarks.closer[static_cast<unsigned char>(c)]; }

// Only the text is lower-cased, so the prefix has to be given in lower case.
bool startsWithNoCase(const char* p, size_t n, const char* with) {
    size_t k = std::strlen(with);
    if (n < k) return false;
    for (size_t i = 0; i < k; ++i)
        if (lower(p[i]) != with[i]) return false;
    return true;
}

bool hasLetter(const char* p, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (isLetter(p[i])) return true;
    return false;
}

// The kind of chunk that is left out as a whole, or -1: p..p+n is the chunk
// without the marks that open or close it.
int wholeChunkKind(const char* p, size_t n) {
    if (n == 0) return -1;
    // A scheme: letters, then "://".
    size_t k = 0;
    while (k < n && (isAlnum(p[k]) || p[k] == '+' || p[k] == '-' || p[k] == '.')) ++k;
    if (k > 0 && isLetter(p[0]) && k + 3 <= n && p[k] == ':' && p[k + 1] == '/' && p[k + 2] == '/')
        return kSkippedUrl;
    if (startsWithNoCase(p, n, "www.") || startsWithNoCase(p, n, "mailto:")) return kSkippedUrl;
    const char* at = static_cast<const char*>(std::memchr(p, '@', n));
    if (at && at > p && isAlnum(at[-1])) {
        const char* dot = static_cast<const char*>(std::memchr(at, '.', static_cast<size_t>(p + n - at)));
        if (dot && dot > at + 1 && dot + 1 < p + n && isLetter(dot[1])) return kSkippedEmail;
    }
    if (p[0] == '/' && n > 1 && (isAlnum(p[1]) || p[1] == '.' || p[1] == '_')) return kSkippedCode;
    if (startsWithNoCase(p, n, "~/") || startsWithNoCase(p, n, "./") || startsWithNoCase(p, n, "../") ||
        startsWithNoCase(p, n, "\\\\"))
        return kSkippedCode;
    if (n >= 3 && isLetter(p[0]) && p[1] == ':' && (p[2] == '\\' || p[2] == '/')) return kSkippedCode;
    // Two slashes make a path, as in "src/a/b"; a single one does not, so "and/or" still gives its
    // two words.
    if (std::count(p, p + n, '/') >= 2) return kSkippedCode;
    // A command option: -s, --report, --out=DIR.
    if (p[0] == '-' && n > 1 && (isLetter(p[1]) || (p[1] == '-' && n > 2 && isLetter(p[2]))))
        return kSkippedCode;
    return -1;
}

// The length of a format specifier at p (p[0] is '%'), or 0.
size_t specifierLength(const char* p, const char* end) {
    const char* q = p + 1;
    while (q < end && isDigit(*q)) ++q;
    // Leading digits are an argument's position only when '$' follows, as in "%1$s". Otherwise the
    // scan goes back to just after the '%', so that the 5 of "%5d" is read as a width.
    if (q < end && *q == '$') ++q;
    else q = p + 1;
    while (q < end && std::strchr("-+ #0'", *q) && *q) ++q;
    while (q < end && (isDigit(*q) || *q == '*')) ++q;
    if (q < end && *q == '.') {
        ++q;
        while (q < end && (isDigit(*q) || *q == '*')) ++q;
    }
    while (q < end && std::strchr("hlLqjzt", *q) && *q) ++q;
    // strchr also finds the string's closing zero, so the test of *q keeps a zero byte in the text
    // from passing as a conversion letter. "%-5.2f" gives 6; "%," gives 0.
    if (q < end && std::strchr("diouxXeEfFgGaAcspnS", *q) && *q) return static_cast<size_t>(q + 1 - p);
    return 0;
}

struct LineState {
    LineReading& out;
    bool atStart = true;  // whether a sentence begins at the next token
    size_t first;         // the line's first token in out.tokens
};

void skip(LineState& s, int kind) {
    ++s.out.skipped[kind];
    // What is left out still takes up the sentence's beginning, so a capital on the word after it
    // counts as one inside the sentence.
    s.atStart = false;
}

void addToken(LineState& s, std::string_view word, std::string_view written, ReadToken::Kind kind, Writing writing) {
    ReadToken token;
    std::string& bytes = s.out.bytes;
    // Places are kept as offsets, not pointers, because the buffer may move as later tokens are
    // appended.
    token.wordAt = static_cast<uint32_t>(bytes.size());
    token.wordSize = static_cast<uint32_t>(word.size());
    bytes.append(word);
    token.writtenAt = static_cast<uint32_t>(bytes.size());
    token.writtenSize = static_cast<uint32_t>(written.size());
    bytes.append(written);
    token.kind = kind;
    token.writing = writing;
    s.out.tokens.push_back(token);
    s.atStart = false;
}

Writing writingOf(const char* written, size_t n, bool atStart) {
    // Reads the first character, so the run must not be empty. A word like "iPhone" ends here as
    // lower case, whatever capitals follow.
    if (!isUpper(written[0])) return kUseInLower;
    size_t letters = 0, capitals = 0;
    for (size_t i = 0; i < n; ++i) {
        letters += isLetter(written[i]);
        capitals += isUpper(written[i]);
    }
    if (letters == 1) return kUseNoEvidence;
    // "DVDs" has 4 letters and 3 capitals and ends in a small s, so it passes as a plural;
    // "McDonald" has 2 capitals in 8 letters and falls through to the single-capital cases.
    if (capitals >= 2 && (capitals == letters || (capitals + 1 == letters && written[n - 1] == 's')))
        return kUseCapitals;
    return atStart ? kUseCapitalAtStart : kUseCapitalInside;
}
Writing writingOf(const std::string& written, bool atStart) { return writingOf(written.data(), written.size(), atStart); }

// A word of letters alone, as most are: lower-cased straight into the
// line's bytes, written as it stood only where a capital stands.
void addLetters(LineState& s, const char* p, size_t n) {
    Writing writing = writingOf(p, n, s.atStart);
    ReadToken token;
    std::string& bytes = s.out.bytes;
    size_t at = bytes.size();
    token.wordAt = static_cast<uint32_t>(at);
    token.wordSize = static_cast<uint32_t>(n);
    bool written = writing != kUseInLower;
    // One resize makes room for the word and, if needed, its written form right behind it, the
    // same layout addToken makes. The pointer below is taken only afterwards, since resizing may
    // move the buffer.
    bytes.resize(at + (written ? 2 * n : n));
    char* out = &bytes[at];
    for (size_t i = 0; i < n; ++i) out[i] = lower(p[i]);
    token.writtenAt = static_cast<uint32_t>(at + n);
    token.writtenSize = written ? static_cast<uint32_t>(n) : 0;
    if (written) std::memcpy(out + n, p, n);
    token.kind = ReadToken::kWord;
    token.writing = writing;
    s.out.tokens.push_back(token);
    s.atStart = false;
}

// A run of letters, perhaps with apostrophes inside: one word, a
// contraction, a single letter or an abbreviation. Gives whether it took
// the period after it (an abbreviation's or an initial's).
bool letterRun(LineState& s, const char* p, size_t n, bool dotAfter) {
    // Most runs: two letters or more, no apostrophe, and no abbreviation
    // (the plain ones have four letters at most and begin with one of these).
    if (n > 1 && (n > 4 || !std::strchr("mdspjvecil", lower(p[0]))) && !std::memchr(p, '\'', n)) {
        addLetters(s, p, n);
        return false;
    }
    std::string low = lowered(p, n);
    if (n == 1) {
        // These two are words, so the period is not taken: in "So am I." it still ends the
        // sentence.
        if (low == "a" || low == "i") {
            addToken(s, low, std::string(p, 1), ReadToken::kWord, kUseNoEvidence);
            return false;
        }
        skip(s, kSkippedLetter);
        // Taking an initial's period keeps it from ending a sentence, so in "C. Keyser" the name
        // is read as a capital inside one.
        return dotAfter;
    }
    if (isPlainAbbreviation(low)) {
        addToken(s, low, std::string(p, n), ReadToken::kAbbreviation, kUseNoEvidence);
        return dotAfter;
    }
    std::string written(p, n);
    size_t apostrophe = low.find('\'');
    if (apostrophe != std::string::npos) {
        std::string head = low.substr(0, apostrophe), rest = low.substr(apostrophe + 1);
        size_t keep = apostrophe;
        std::string word = low;
        // The n before the apostrophe belongs to the negation: "don't" splits into "don" and "t",
        // loses the n and gives "do". Where that leaves no word, the table below supplies one:
        // "ca" becomes "can", while the written form stays "ca". The test for "t'" lets
        // "couldn't've" give "could".
        if ((rest == "t" || rest.compare(0, 2, "t'") == 0) && head.size() > 1 && head.back() == 'n') {
            head.pop_back();
            keep = apostrophe - 1;
            word = head == "ca" ? "can" : head == "wo" ? "will" : head == "sha" ? "shall" : head == "ai" ? "be" : head;
        } else if (listed({"s", "m", "re", "ve", "ll", "d"}, rest)) {
            word = head;
        } else if (low == "o'clock") {
            word = "clock";
            keep = n;
        } else {
            // Other apostrophes belong to the word, so "o'brien" stays whole.
            keep = n;
        }
        written.resize(keep);
        // Cutting the ending can leave one letter, as in "b's", which is then left out like any
        // other single letter.
        if (word.size() == 1 && word != "a" && word != "i") {
            skip(s, kSkippedLetter);
            return false;
        }
        Writing writing = writingOf(std::string(p, n), s.atStart);
        addToken(s, std::move(word), std::move(written), ReadToken::kWord, writing);
        return false;
    }
    Writing writing = writingOf(written, s.atStart);
    // The written form matters only where a capital stands.
    if (writing == kUseInLower) written.clear();
    addToken(s, std::move(low), std::move(written), ReadToken::kWord, writing);
    return false;
}

// A run of letters, digits, underscores, with periods and apostrophes
// inside it. Gives whether it took the period after it.
bool run(LineState& s, const char* p, size_t n, bool dotAfter) {
    size_t letters = 0, digits = 0, underscores = 0, dots = 0;
    for (size_t i = 0; i < n; ++i) {
        letters += isLetter(p[i]);
        digits += isDigit(p[i]);
        underscores += p[i] == '_';
        dots += p[i] == '.';
    }
    // No period is taken here, so the one after "in 1990." still ends the sentence.
    if (letters == 0) {
        s.atStart = false;  // a number: never a word
        return false;
    }
    if (underscores) {
        skip(s, kSkippedCode);
        return false;
    }
    if (dots) {
        std::string low = lowered(p, n);
        // joins accepts a period only with a letter or digit after it, so "e.g." arrives as "e.g"
        // with dotAfter set; the final period is put back for the lookup.
        if (isDottedAbbreviation(low + ".") || (isDottedAbbreviation(low) && !dotAfter)) {
            std::string written(p, n);
            if (dotAfter) written.push_back('.');
            // The word always gets its final period, so "U.S" and "U.S." count as the same "u.s.",
            // while the written form has it only if the text does.
            if (!isDottedAbbreviation(low)) low.push_back('.');
            addToken(s, low, written, ReadToken::kAbbreviation, kUseNoEvidence);
            return dotAfter;
        }
        if (digits) {
            skip(s, kSkippedCode);
            return false;
        }
        bool initials = true;
        for (size_t i = 0; i < n; ++i)
            if (isLetter(p[i]) && ((i > 0 && isLetter(p[i - 1])) || (i + 1 < n && isLetter(p[i + 1])))) initials = false;
        if (initials) {  // J.R.R.
            for (size_t i = 0; i < n; ++i)
                if (isLetter(p[i])) letterRun(s, p + i, 1, false);
            return dotAfter;
        }
        size_t lastDot = low.rfind('.');
        std::string end = low.substr(lastDot + 1);
        if (isDomainEnd(end)) {
            skip(s, kSkippedUrl);
            return false;
        }
        if (isFileEnd(end)) {
            skip(s, kSkippedCode);
            return false;
        }
        // Words that a missing space joined ("the end.The"): each on its own,
        // a sentence beginning after each period.
        size_t from = 0;
        // The loop goes one step past the end to hand over the last piece. In "end.The" the first
        // piece leaves its period, so "The" starts a sentence; in "Mr.Smith" the abbreviation
        // takes it, so "Smith" stands inside one.
        for (size_t i = 0; i <= n; ++i) {
            if (i == n || p[i] == '.') {
                bool took = letterRun(s, p + from, i - from, i < n || dotAfter);
                if (i < n && !took) s.atStart = true;
                if (i == n) return took;
                from = i + 1;
            }
        }
        return false;
    }
    if (digits) {
        size_t k = 0;
        while (k < n && isDigit(p[k])) ++k;
        // Digits followed by letters or apostrophes alone are a number with a suffix: "5th" and
        // "1990's" qualify, but "0x1f" has a digit after its x and "utf8" does not begin with one.
        bool suffix = k > 0;
        for (size_t i = k; i < n; ++i)
            if (!isLetter(p[i]) && p[i] != '\'') suffix = false;
        skip(s, suffix ? kSkippedNumber : kSkippedCode);
        return false;
    }
    return letterRun(s, p, n, dotAfter);
}

bool joins(const char* p, size_t i, size_t n) {
    char c = p[i];
    if (c != '\'' && c != '.') return false;
    // Both neighbours must be letters or digits, so a closing quote or a final period stays
    // outside the run and is seen by the caller.
    if (i == 0 || i + 1 >= n || !isAlnum(p[i - 1]) || !isAlnum(p[i + 1])) return false;
    return c == '.' || (isLetter(p[i - 1]) || isDigit(p[i - 1]));
}

void tokens(LineState& s, const char* p, size_t n) {
    size_t i = 0;
    while (i < n) {
        char c = p[i];
        if (isAlnum(c) || c == '_') {
            size_t j = i;
            while (j < n && (isAlnum(p[j]) || p[j] == '_' || joins(p, j, n))) ++j;
            bool dotAfter = j < n && p[j] == '.';
            // Steps over a period the run has used; left in place, it would be read below as a
            // sentence end.
            if (run(s, p + i, j - i, dotAfter)) ++j;
            i = j;
            continue;
        }
        if (c == '%') {
            size_t k = specifierLength(p + i, p + n);
            if (k) {
                skip(s, kSkippedCode);
                i += k;
                continue;
            }
        } else if (c == '\\' && i + 1 < n && isAlnum(p[i + 1])) {
            size_t j = i + 1;
            while (j < n && isAlnum(p[j])) ++j;
            skip(s, kSkippedCode);
            i = j;
            continue;
        } else if (c == '$' && i + 1 < n && (isLetter(p[i + 1]) || p[i + 1] == '{' || p[i + 1] == '_')) {
            // Starts past the brace, if there is one, so that "${HOME}" is taken whole and counted
            // once. "$5" does not get here, and its digit is read as a number.
            size_t j = i + 1 + (p[i + 1] == '{');
            while (j < n && (isAlnum(p[j]) || p[j] == '_')) ++j;
            if (j < n && p[j] == '}') ++j;
            skip(s, kSkippedCode);
            i = j;
            continue;
        } else if (c == kTerminalEscape) {
            skip(s, kSkippedCode);
            ++i;
            continue;
        } else if (c == kOtherLetter) {
            // Such letters take up the sentence's beginning just as a word does.
            s.atStart = false;
            while (i + 1 < n && p[i + 1] == kOtherLetter) ++i;  // a run of Chinese characters
        } else if (endsSentence(c)) {
            // Quotes and brackets leave the flag alone, so a sentence that ends in a period and a
            // closing quote still lets the next word begin a new one.
            s.atStart = true;
        }
        ++i;
    }
}

void chunk(LineState& s, const char* p, size_t n) {
    size_t b = 0, e = n;
    while (b < e && isOpener(p[b])) ++b;
    while (e > b && isCloser(p[e - 1])) --e;
    // Most chunks are a word of letters alone between its marks.
    size_t letters = b;
    while (letters < e && isLetter(p[letters])) ++letters;
    if (letters == e && e > b) {
        tokens(s, p, b);
        bool took = letterRun(s, p + b, e - b, e < n && p[e] == '.');
        // took counts as 0 or 1. In "(etc.)" the abbreviation takes the period and only the
        // bracket is left to scan; in "end.)" the period is scanned and ends the sentence.
        tokens(s, p + e + took, n - e - took);
        return;
    }
    int kind = wholeChunkKind(p + b, e - b);
    if (kind >= 0) {
        // A date such as "10/12/2024" has two slashes but no letter, so it gives no words and is
        // not counted either.
        if (hasLetter(p + b, e - b)) skip(s, kind);
        tokens(s, p + e, n - e);  // what closes it may end a sentence
        return;
    }
    // Scans the chunk with its marks, not the stripped part: "U.S.," was cut to "U.S" for the test
    // above, but run has to see the period after it.
    tokens(s, p, n);
}

// Capitals in a heading, or in a run of capital words, say nothing: a
// licence's disclaimer or a manual's section title is written so whatever
// its words are.
void judgeCapitals(LineState& s) {
    std::vector<ReadToken>& all = s.out.tokens;
    size_t words = 0, capitals = 0;
    for (size_t k = s.first; k < all.size(); ++k) {
        // Single letters and abbreviations are not weighed, here or in the list below, so the A in
        // "THIS IS A TEST" does not break the run.
        if (all[k].kind != ReadToken::kWord || all[k].wordSize < 2) continue;
        ++words;
        capitals += all[k].writing == kUseCapitals;
    }
    if (capitals == 0) return;
    bool heading = capitals == words;
    // Two capital words making up half the line are enough: 2 of 4 qualifies, 2 of 5 does not.
    bool runLine = capitals >= 2 && 2 * capitals >= words;
    // The word tokens of two letters or more, and where each run of capital words among them begins.
    std::vector<size_t> counted;
    for (size_t k = s.first; k < all.size(); ++k)
        if (all[k].kind == ReadToken::kWord && all[k].wordSize >= 2) counted.push_back(k);
    size_t runStart = 0;
    // The extra step past the end closes a run that reaches the last word. With capitals at places
    // 1 to 3 of nine words, the run closes at r = 4 with length 3 and loses its evidence, though
    // the line as a whole does not qualify.
    for (size_t r = 0; r <= counted.size(); ++r) {
        if (r < counted.size() && all[counted[r]].writing == kUseCapitals) continue;
        if (heading || runLine || r - runStart >= 3)
            for (size_t q = runStart; q < r; ++q) all[counted[q]].writing = kUseNoEvidence;
        runStart = r + 1;
    }
}

}  // namespace

void readFoldedLine(const std::string& line, LineReading& out) {
    // Earlier lines' tokens may still be in out, so the present count marks where this line's
    // begin and judgeCapitals leaves the others alone.
    LineState s{out, true, out.tokens.size()};
    const char* p = line.data();
    size_t n = line.size();
    size_t i = 0;
    while (i < n) {
        while (i < n && p[i] == ' ') ++i;
        size_t j = i;
        while (j < n && p[j] != ' ') ++j;
        if (j > i) chunk(s, p + i, j - i);
        i = j;
    }
    judgeCapitals(s);
}

void readLine(const unsigned char* bytes, size_t size, ReadingEncoding encoding, LineReading& out) {
    foldLine(bytes, size, encoding, out.folded);
    // Added here and not in readFoldedLine, so a caller that passes its own folded line has to add
    // this figure itself.
    out.otherLetters += out.folded.otherLetters;
    readFoldedLine(out.folded.text, out);
}
