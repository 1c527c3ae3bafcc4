#include "report/json_report.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <string_view>

#include <nlohmann/json.hpp>

#include "report/json_schema.h"
#include "report/left_out.h"
#include "report/reader_level.h"
#include "report/verdict.h"

namespace {

using nlohmann::json;
using namespace json_keys;

// The report is written as text, straight from the profile: a value made of
// the library's objects for each of a million words would cost more than the
// rest of the report. The library still escapes every string that needs it;
// the bytes are those it would dump: one line, no spaces, keys in ascending
// byte order, bytes that are not UTF-8 replaced by U+FFFD.

// Where the report goes: on to `sink` a piece at a time, so that a report
// never stands whole in memory beside the profile it is made from. What is
// left in the buffer is handed on by flush(), once the piece is made: a piece
// that could not be made hands on no more.
class Out {
public:
    explicit Out(const ByteSink& sink) : m_sink(sink) {}
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;

    Out& operator+=(char c) {
        m_buffer += c;
        return *this;
    }
    Out& operator+=(const char* text) { return *this += std::string_view(text); }
    Out& operator+=(std::string_view text) {
        if (text.size() >= kPiece) {  // a long word goes on as it is
            flush();
            m_sink(text.data(), text.size());
            return *this;
        }
        m_buffer += text;
        if (m_buffer.size() >= kPiece) flush();
        return *this;
    }
    void append(const char* begin, const char* end) { *this += std::string_view(begin, end - begin); }
    void flush() {
        if (m_buffer.empty()) return;
        m_sink(m_buffer.data(), m_buffer.size());
        m_buffer.clear();
    }

private:
    static const size_t kPiece = 64u << 10;
    std::string m_buffer;
    const ByteSink& m_sink;
};

void putCount(Out& out, uint64_t n) {
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, end);
}

// A string that holds only printable ASCII but '"' and '\' stands as it is
// (a word is lower-case letters); any other goes through the library.
void putString(Out& out, std::string_view text) {
    for (char c : text) {
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
            out += json(std::string(text)).dump(-1, ' ', false, json::error_handler_t::replace);
            return;
        }
    }
    out += '"';
    out += text;
    out += '"';
}

void putKey(Out& out, const char* key) {
    out += '"';
    out += key;
    out += "\":";
}

// "tokens":T,"types":Y, of a class and of the whole.
void putTokensAndTypes(Out& out, uint64_t tokens, uint64_t types) {
    putKey(out, kTokens);
    putCount(out, tokens);
    out += ',';
    putKey(out, kTypes);
    putCount(out, types);
}

void putClass(Out& out, const ClassFigures& figures) {
    out += '{';
    putTokensAndTypes(out, figures.tokens, figures.types);
    out += '}';
}

void putWords(Out& out, const std::vector<WordCount>& words) {
    out += '{';
    for (size_t k = 0; k < words.size(); ++k) {
        if (k) out += ',';
        putString(out, words[k].word);
        out += ':';
        putCount(out, words[k].count);
    }
    out += '}';
}

// The names (acronyms, abbreviations) among the other words, with their counts.
void putNames(Out& out, const std::vector<WordCount>& other, bool WordCount::*flag) {
    out += '{';
    bool first = true;
    for (const WordCount& w : other) {
        if (!(w.*flag)) continue;
        if (!first) out += ',';
        first = false;
        putString(out, w.word);
        out += ':';
        putCount(out, w.count);
    }
    out += '}';
}

// The headwords of the level-6 and other words; a word that is its own
// headword (most are) is left out.
void putHeadwords(Out& out, const TextProfile& p) {
    out += '{';
    for (int c : {kLevel6, kOther}) {
        if (c == kOther) out += ',';
        putKey(out, kClasses[c]);
        out += '{';
        bool first = true;
        for (const WordCount& w : p.words[c]) {
            // Most are the view of the word itself: no byte need be read.
            if (w.headword.empty() || (w.headword.data() == w.word.data() && w.headword.size() == w.word.size()) ||
                w.headword == w.word)
                continue;
            if (!first) out += ',';
            first = false;
            putString(out, w.word);
            out += ':';
            putString(out, w.headword);
        }
        out += '}';
    }
    out += '}';
}

// The written forms of the words that have one, in ascending byte order of
// the words (a word stands in one class).
void putWritten(Out& out, const TextProfile& p) {
    std::vector<const WordCount*> written;
    for (const std::vector<WordCount>& words : p.words)
        for (const WordCount& w : words)
            if (!w.written.empty()) written.push_back(&w);
    std::sort(written.begin(), written.end(), [](const WordCount* a, const WordCount* b) { return a->word < b->word; });
    out += '{';
    for (size_t k = 0; k < written.size(); ++k) {
        if (k) out += ',';
        putString(out, written[k]->word);
        out += ':';
        putString(out, written[k]->written);
    }
    out += '}';
}

void putSkipped(Out& out, const TextProfile& p) {
    // The kinds' keys in ascending byte order.
    std::vector<int> kinds;
    for (int k = 0; k < kSkippedKinds; ++k) kinds.push_back(k);
    std::sort(kinds.begin(), kinds.end(),
              [](int a, int b) { return std::strcmp(kSkippedLooks[a].key, kSkippedLooks[b].key) < 0; });
    out += '{';
    for (size_t k = 0; k < kinds.size(); ++k) {
        if (k) out += ',';
        putKey(out, kSkippedLooks[kinds[k]].key);
        putCount(out, p.skipped[kinds[k]]);
    }
    out += '}';
}

// A share of the tokens as a decimal of up to four places, from the counts
// alone (the same bytes on every system); null without tokens.
void putShare(Out& out, uint64_t part, uint64_t whole) {
    if (!whole) {
        out += "null";
        return;
    }
    // A count of tokens stays far below 2^64 / 10^4 (permille's reasoning).
    uint64_t share = (part * 10000 + whole / 2) / whole;
    if (share == 10000) {
        out += '1';
        return;
    }
    std::string digits = std::to_string(share);
    digits.insert(0, 4 - digits.size(), '0');
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    out += digits.empty() ? "0" : "0." + digits;
}

// Each reader's share, by the readers' keys in ascending byte order.
void putCoverageByRung(Out& out, const TextProfile& p) {
    RungFigures figures = rungFiguresOf(p);
    std::vector<Rung> readers;
    for (int r = static_cast<int>(kFirstReader); r <= static_cast<int>(kLastReader); ++r)
        readers.push_back(static_cast<Rung>(r));
    std::sort(readers.begin(), readers.end(),
              [](Rung a, Rung b) { return std::strcmp(readerKey(a), readerKey(b)) < 0; });
    out += '{';
    for (size_t k = 0; k < readers.size(); ++k) {
        if (k) out += ',';
        putKey(out, readerKey(readers[k]));
        putShare(out, readerKnownTokens(figures, readers[k]), p.tokens);
    }
    out += '}';
}

// The bands' numbers by their names in ascending byte order ("20k+", "K1",
// "K10", …, "K9", "off-list"), as the keys of an object stand.
std::vector<int> bandsByName() {
    std::vector<int> bands;
    for (int b = 0; b < kBandCount; ++b) bands.push_back(b);
    std::sort(bands.begin(), bands.end(), [](int a, int b) {
        return bandName(static_cast<uint8_t>(a)) < bandName(static_cast<uint8_t>(b));
    });
    return bands;
}

// Each band's tokens and types (names, acronyms and abbreviations are in none).
void putBands(Out& out, const TextProfile& p) {
    std::vector<int> bands = bandsByName();
    out += '{';
    for (size_t k = 0; k < bands.size(); ++k) {
        if (k) out += ',';
        putString(out, bandName(static_cast<uint8_t>(bands[k])));
        out += ':';
        putClass(out, p.bands[bands[k]]);
    }
    out += '}';
}

// Each band's words, in ascending byte order: each word that is in a band,
// under its headword's band.
void putBandWords(Out& out, const TextProfile& p) {
    // Each class's words are in byte order already: a band's words are its
    // words of the three classes merged.
    std::vector<const WordCount*> words[kWordClasses][kBandCount];
    for (int c = 0; c < kWordClasses; ++c)
        for (const WordCount& w : p.words[c])
            if (c != kOther || !(w.name || w.acronym || w.abbreviation))
                words[c][w.band < kBandCount ? w.band : kOffList].push_back(&w);
    auto before = [](const WordCount* x, const WordCount* y) { return x->word < y->word; };
    std::vector<int> bands = bandsByName();
    std::vector<const WordCount*> twoClasses, listed;
    out += '{';
    for (size_t k = 0; k < bands.size(); ++k) {
        const auto& level4 = words[kLevel4][bands[k]];
        const auto& level6 = words[kLevel6][bands[k]];
        const auto& other = words[kOther][bands[k]];
        twoClasses.clear();
        std::merge(level4.begin(), level4.end(), level6.begin(), level6.end(), std::back_inserter(twoClasses), before);
        listed.clear();
        std::merge(twoClasses.begin(), twoClasses.end(), other.begin(), other.end(), std::back_inserter(listed), before);
        if (k) out += ',';
        putString(out, bandName(static_cast<uint8_t>(bands[k])));
        out += ":[";
        for (size_t i = 0; i < listed.size(); ++i) {
            if (i) out += ',';
            putString(out, listed[i]->word);
        }
        out += ']';
    }
    out += '}';
}

// The other words on no rung that took their family base's rung, each with
// that base ("laziness":"lazy", a compound's two words "bedroom":"bed room"),
// in ascending byte order.
void putFamilies(Out& out, const TextProfile& p) {
    out += '{';
    bool first = true;
    for (const WordCount& w : p.words[kOther]) {
        if (w.name || w.acronym || w.abbreviation) continue;
        std::string_view family = ladderPlace(*p.ladder, w.word, kOther).family;
        if (family.empty()) continue;
        if (!first) out += ',';
        first = false;
        putString(out, w.word);
        out += ':';
        putString(out, family);
    }
    out += '}';
}

void putVerdict(Out& out, const TextProfile& p) {
    Verdict v = verdictOf(p);
    out += '{';
    if (p.rungsCounted) {
        putKey(out, kAnswer);
        putString(out, readerAnswer(p, v));
        out += ',';
    }
    putKey(out, kBand);
    putString(out, bandKey(v.band));
    out += ',';
    putKey(out, kCoverage);
    putShare(out, verdictKnownTokens(p), p.tokens);
    if (p.rungsCounted) {
        out += ',';
        putKey(out, kCoverageByRung);
        putCoverageByRung(out, p);
        out += ',';
        putKey(out, kHeadline);
        putString(out, readerHeadline(p));
        if (p.knownWordsGiven) {
            out += ',';
            putKey(out, kKnown);
            out += '{';
            putKey(out, kGiven);
            putCount(out, p.knownWordsOfClass);
            out += ',';
            putKey(out, kTokens);
            putCount(out, p.knownTokensOfClass);
            out += '}';
        }
    }
    out += ',';
    putKey(out, kReader);
    putString(out, verdictReader(p));
    out += '}';
}

// A text's entry with its name, or the total's without one. The words come
// in ascending byte order, one entry each, as the keys of an object stand.
void putFigures(Out& out, const TextProfile& p, bool named) {
    out += '{';
    putKey(out, kAbbreviations);
    putClass(out, p.abbreviations);
    out += ',';
    putKey(out, kAcronyms);
    putClass(out, p.acronyms);
    out += ',';
    if (p.rungsCounted) {
        putKey(out, kBandWords);
        putBandWords(out, p);
        out += ',';
        putKey(out, kBands);
        putBands(out, p);
        out += ',';
    }
    putKey(out, kBytes);
    putCount(out, p.bytes);
    out += ',';
    if (p.rungsCounted && p.familiesCounted && p.ladder) {
        putKey(out, kFamilies);
        putFamilies(out, p);
        out += ',';
    }
    putKey(out, kHeadwords);
    putHeadwords(out, p);
    for (int c : {kLevel4, kLevel6}) {
        out += ',';
        putKey(out, kClasses[c]);
        putClass(out, p.classes[c]);
    }
    if (named) {
        out += ',';
        putKey(out, kName);
        putString(out, p.name);
    }
    out += ',';
    putKey(out, kNames);
    putClass(out, p.names);
    out += ',';
    putKey(out, kClasses[kOther]);
    putClass(out, p.classes[kOther]);
    out += ',';
    putKey(out, kOtherCharacters);
    putCount(out, p.otherCharacters);
    out += ',';
    putKey(out, kSkipped);
    putSkipped(out, p);
    out += ',';
    putTokensAndTypes(out, p.tokens, p.types);
    out += ',';
    putKey(out, kVerdict);
    putVerdict(out, p);
    out += ',';
    putKey(out, kWords);
    out += '{';
    // "abbreviations" and "acronyms" sort before "level4", "names" before "other".
    putKey(out, kAbbreviations);
    putNames(out, p.words[kOther], &WordCount::abbreviation);
    out += ',';
    putKey(out, kAcronyms);
    putNames(out, p.words[kOther], &WordCount::acronym);
    for (int c = 0; c < kWordClasses; ++c) {
        out += ',';
        if (c == kOther) {
            putKey(out, kNames);
            putNames(out, p.words[kOther], &WordCount::name);
            out += ',';
        }
        putKey(out, kClasses[c]);
        putWords(out, p.words[c]);
    }
    out += "},";
    putKey(out, kWritten);
    putWritten(out, p);
    out += '}';
}

// What follows the texts: the total and the version.
void putTail(Out& out, const TextProfile& total) {
    out += "],";
    putKey(out, kTotal);
    putFigures(out, total, false);
    out += ',';
    putKey(out, kVersion);
    putCount(out, kReportVersion);
    out += "}\n";
}

// The report's head: up to the list of texts.
void putHead(Out& out, const std::string& lists, const std::vector<FailedText>& failed) {
    out += '{';
    // "failed" sorts before "format"; a run in which every text was graded writes none.
    if (!failed.empty()) {
        putKey(out, kFailed);
        out += '[';
        for (size_t k = 0; k < failed.size(); ++k) {
            if (k) out += ',';
            out += '{';
            putKey(out, kName);
            putString(out, failed[k].name);
            out += ',';
            putKey(out, kReason);
            putString(out, failed[k].reason);
            out += '}';
        }
        out += "],";
    }
    putKey(out, kFormat);
    putString(out, kReportFormatName);
    out += ',';
    putKey(out, kLists);
    putString(out, lists);
    out += ',';
    putKey(out, kTexts);
    out += '[';
}

void putReport(Out& out, const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
               const std::vector<FailedText>& failed) {
    putHead(out, lists, failed);
    for (size_t i = 0; i < texts.size(); ++i) {
        out += jsonEntryLead(i == 0);
        putFigures(out, texts[i], true);
    }
    putTail(out, total);
}

// Makes one piece of the report into `sink`. The library throws on what it
// cannot make, as does running out of memory: either way the piece is not made.
template <typename Put>
bool makeInto(const ByteSink& sink, Put put) {
    try {
        Out out(sink);
        put(out);
        out.flush();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

const char* jsonEntryLead(bool first) { return first ? "" : ","; }

bool writeJsonReportHead(const std::string& lists, const std::vector<FailedText>& failed, const ByteSink& sink) {
    return makeInto(sink, [&](Out& out) { putHead(out, lists, failed); });
}

bool writeJsonTextEntry(const TextProfile& profile, const ByteSink& sink) {
    return makeInto(sink, [&](Out& out) { putFigures(out, profile, true); });
}

bool writeJsonReportTail(const TextProfile& total, const ByteSink& sink) {
    return makeInto(sink, [&](Out& out) { putTail(out, total); });
}

bool writeJsonReport(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                     const ByteSink& sink, const std::vector<FailedText>& failed) {
    return makeInto(sink, [&](Out& out) { putReport(out, texts, total, lists, failed); });
}
