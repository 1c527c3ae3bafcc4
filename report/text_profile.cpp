#include "report/text_profile.h"

#include <algorithm>
#include <cstring>

#include "report/headwords.h"
#include "report/names.h"
#include "report/reader_level.h"
#include "report/reading/read_words.h"
#include "text/builtins.h"

std::string_view WordStore::keep(std::string_view word) {
    if (word.empty()) return std::string_view();
    if (word.size() > kBlockBytes / 4) return keep(std::string(word));
    if (m_left < word.size()) {
        // From a small block up to the full size: a text kept for a summary
        // keeps only a few words, and thousands of texts are kept.
        m_nextBlock = std::max(m_nextBlock, word.size());
        m_blocks.push_back(std::make_unique<char[]>(m_nextBlock));
        m_free = m_blocks.back().get();
        m_left = m_nextBlock;
        m_nextBlock = std::min(2 * m_nextBlock, kBlockBytes);
    }
    char* at = m_free;
    std::memcpy(at, word.data(), word.size());
    m_free += word.size();
    m_left -= word.size();
    return std::string_view(at, word.size());
}

std::string_view WordStore::keep(std::string&& word) {
    if (word.size() <= kBlockBytes / 4) return keep(std::string_view(word));
    return m_moved.emplace_back(std::move(word));
}

namespace {

// The figures follow from the words: a count per token, an entry per type.
void countFigures(TextProfile& profile) {
    profile.tokens = 0;
    profile.types = 0;
    for (int c = 0; c < kWordClasses; ++c) {
        ClassFigures& figures = profile.classes[c];
        figures.tokens = 0;
        for (const WordCount& w : profile.words[c]) figures.tokens += w.count;
        figures.types = profile.words[c].size();
        profile.tokens += figures.tokens;
        profile.types += figures.types;
    }
    profile.names = ClassFigures();
    profile.acronyms = ClassFigures();
    profile.abbreviations = ClassFigures();
    for (WordCount& w : profile.words[kOther]) {
        // A word is one of them at most, the abbreviations first (they are
        // known whatever the text), then the acronyms.
        w.acronym = w.acronym && !w.abbreviation;
        w.name = w.name && !w.acronym && !w.abbreviation;
        ClassFigures* apart = w.abbreviation ? &profile.abbreviations
                              : w.acronym    ? &profile.acronyms
                              : w.name       ? &profile.names
                                             : nullptr;
        if (!apart) continue;
        apart->tokens += w.count;
        ++apart->types;
    }
    if (profile.rungsCounted) countBands(profile);
}

// What was left out and the other characters of `text`, added into `total`;
// false when a sum does not fit in 64 bits.
bool addLeftOut(TextProfile& total, const TextProfile& text) {
    bool fits = addWithoutOverflow(total.otherCharacters, text.otherCharacters);
    for (int k = 0; k < kSkippedKinds; ++k) fits = addWithoutOverflow(total.skipped[k], text.skipped[k]) && fits;
    return fits;
}

// The tokens by rung of `text`, added into `total`; a total counts them
// when its texts do, for their reader.
void addRungs(TextProfile& total, const TextProfile& text) {
    if (!text.rungsCounted) return;
    total.rungsCounted = true;
    total.reader = text.reader;
    total.ladder = text.ladder;
    total.familiesCounted = text.familiesCounted;
    for (int k = 0; k < kRungCount; ++k) total.rungTokens[k] += text.rungTokens[k];
    total.knownWordsGiven = text.knownWordsGiven;
    total.knownWordsOfClass = text.knownWordsOfClass;
    total.knownTokensOfClass += text.knownTokensOfClass;
}

// Whether a total takes `b`'s written form of a word over `a`'s: the first in
// byte order of the forms its texts have, so that the total is the same
// whatever order its texts come in (a run over many texts adds them as they
// are graded, a merge report by report).
bool takesWritten(std::string_view a, std::string_view b) { return !b.empty() && (a.empty() || b < a); }

// A word met in two profiles, `a` and `b`, as the total has it: a name or
// acronym of each, an abbreviation of either, written as takesWritten says
// (`bWritten` is b's form in the total's store, or empty where a's is kept).
// Its count is added by the caller.
void addFlags(WordCount& a, const WordCount& b, std::string_view bWritten) {
    if (takesWritten(a.written, bWritten)) a.written = bWritten;
    a.abbreviation = a.abbreviation || b.abbreviation;
    a.name = a.name && b.name && !a.abbreviation;
    a.acronym = a.acronym && b.acronym && !a.abbreviation;
}

// A word of another profile, its bytes in `store`, and its headword's unless
// it is an other word: that headword is another of the other words, which
// the caller finds again among the copies (it is left empty).
WordCount keptIn(WordStore& store, const WordCount& w, int wordClass) {
    WordCount kept = w;
    kept.word = store.keep(w.word);
    kept.written = store.keep(w.written);
    kept.headword = w.headword.empty() || wordClass == kOther ? std::string_view()
                    : w.headword == w.word                    ? kept.word
                                                              : store.keep(w.headword);
    return kept;
}

// The words of `b` added into `a`, both in ascending byte order; a word in
// both is added up, and those of `b` that `a` lacks are copied into `store`.
// In place, from the back: `a` grows as a vector grows, where a new list for
// every text would leave the memory of the old ones in pieces too small for
// the next (a run over thousands of texts grew by a quarter of a MiB a text).
void addInto(std::vector<WordCount>& a, const std::vector<WordCount>& b, int wordClass, WordStore& store) {
    size_t fresh = 0;
    for (size_t i = 0, j = 0; j < b.size();) {
        if (i < a.size() && a[i].word < b[j].word) {
            ++i;
        } else {
            if (i == a.size() || b[j].word < a[i].word) ++fresh;
            else ++i;
            ++j;
        }
    }
    size_t i = a.size(), j = b.size();
    a.resize(a.size() + fresh);
    size_t k = a.size();
    while (j > 0) {
        if (i > 0 && b[j - 1].word < a[i - 1].word) {
            a[--k] = a[--i];
        } else if (i > 0 && a[i - 1].word == b[j - 1].word) {
            WordCount both = a[--i];
            --j;
            addFlags(both, b[j], takesWritten(both.written, b[j].written) ? store.keep(b[j].written) : std::string_view());
            both.count += b[j].count;
            a[--k] = both;
        } else {
            a[--k] = keptIn(store, b[--j], wordClass);
        }
    }
}

// The reading's acronyms, abbreviations and written forms, on the profile's
// words that are views of its words (in the same order), and what it left out.
void addReading(TextProfile& profile, const TextReadingResult& reading) {
    for (int c = 0; c < kWordClasses; ++c)
        for (size_t k = 0; k < profile.words[c].size() && k < reading.words[c].size(); ++k) {
            const ReadWord& read = reading.words[c][k];
            WordCount& w = profile.words[c][k];
            w.acronym = read.kind == ReadWord::kAcronym;
            w.abbreviation = read.kind == ReadWord::kAbbreviation;
            if (!read.written.empty() && read.written != read.word) w.written = read.written;
        }
    for (int k = 0; k < kSkippedKinds; ++k) profile.skipped[k] = reading.skipped[k];
    profile.otherCharacters = reading.otherCharacters;
}

// The same for a profile of figures alone.
void addReadingFigures(TextProfile& profile, const TextReadingResult& reading) {
    for (const ReadWord& read : reading.words[kOther]) {
        ClassFigures* figures = read.kind == ReadWord::kAcronym        ? &profile.acronyms
                                : read.kind == ReadWord::kAbbreviation ? &profile.abbreviations
                                                                       : nullptr;
        if (!figures) continue;
        figures->tokens += read.count;
        ++figures->types;
    }
    for (int k = 0; k < kSkippedKinds; ++k) profile.skipped[k] = reading.skipped[k];
    profile.otherCharacters = reading.otherCharacters;
}

}  // namespace

TextProfile profileOf(const std::string& name, const TextCounts& counts, const ReportReader* reader) {
    TextProfile profile;
    profile.name = name;
    profile.bytes = counts.bytes;
    for (int c = 0; c < kWordClasses; ++c) {
        profile.words[c].reserve(counts.words[c].size());
        for (const WordView& w : counts.words[c])
            profile.words[c].push_back({std::string_view(w.bytes, w.length), w.count});
    }
    for (WordCount& w : profile.words[kLevel6])
        w.headword = counts.level6 ? level6Headword(w.word, *counts.level6) : w.word;
    for (size_t k = 0; k < counts.words[kOther].size(); ++k)
        profile.words[kOther][k].name = isName(profile.words[kOther][k].word, counts.words[kOther][k].capitals);
    if (counts.reading) addReading(profile, *counts.reading);
    findOtherHeadwords(profile.words[kOther]);
    countFigures(profile);
    if (reader) countRungs(profile, *reader->ladder, reader->reader, reader->known, reader->families);
    return profile;
}

TextProfile keptProfile(const TextProfile& profile) {
    TextProfile kept = profile;
    kept.store = std::make_shared<WordStore>();
    for (int c = 0; c < kWordClasses; ++c)
        for (WordCount& w : kept.words[c]) w = keptIn(*kept.store, w, c);
    // An other word's headword is another of them (or itself): the view of
    // its copy; one that is not among them is copied.
    std::vector<WordCount>& other = kept.words[kOther];
    for (size_t k = 0; k < other.size(); ++k) {
        std::string_view headword = profile.words[kOther][k].headword;
        if (headword.empty()) continue;
        auto at = std::lower_bound(other.begin(), other.end(), headword,
                                   [](const WordCount& w, std::string_view h) { return w.word < h; });
        other[k].headword = at != other.end() && at->word == headword ? at->word : kept.store->keep(headword);
    }
    return kept;
}

TextProfile figuresOf(const std::string& name, const TextCounts& counts, const ReportReader* reader) {
    TextProfile profile;
    profile.name = name;
    profile.bytes = counts.bytes;
    for (int c = 0; c < kWordClasses; ++c) {
        ClassFigures& figures = profile.classes[c];
        for (const WordView& w : counts.words[c]) figures.tokens += w.count;
        figures.types = counts.words[c].size();
        profile.tokens += figures.tokens;
        profile.types += figures.types;
    }
    // The names, decided as profileOf decides them.
    for (const WordView& w : counts.words[kOther]) {
        if (w.capitals & kWrittenLower) continue;
        if (isName(std::string_view(w.bytes, w.length), w.capitals)) {
            profile.names.tokens += w.count;
            ++profile.names.types;
        }
    }
    if (counts.reading) addReadingFigures(profile, *counts.reading);
    if (reader) countRungs(profile, counts, *reader->ladder, reader->reader, reader->known, reader->families);
    return profile;
}

TextProfile profileOfWords(const std::string& name, uint64_t bytes,
                           std::vector<WordCount> (&words)[kWordClasses], std::shared_ptr<WordStore> store,
                           const ReportReader* reader) {
    TextProfile profile;
    profile.name = name;
    profile.bytes = bytes;
    profile.store = std::move(store);
    for (int c = 0; c < kWordClasses; ++c) profile.words[c] = std::move(words[c]);
    countFigures(profile);
    if (reader) countRungs(profile, *reader->ladder, reader->reader, reader->known, reader->families);
    return profile;
}

void addWordsToTotal(TextProfile& total, const TextProfile& text) {
    total.bytes += text.bytes;
    addLeftOut(total, text);
    addRungs(total, text);
    if (!total.store) total.store = std::make_shared<WordStore>();
    for (int c = 0; c < kWordClasses; ++c) addInto(total.words[c], text.words[c], c, *total.store);
}

void finishTotal(TextProfile& total) {
    findOtherHeadwords(total.words[kOther]);
    countFigures(total);
}

void addToTotal(TextProfile& total, const TextProfile& text) {
    addWordsToTotal(total, text);
    finishTotal(total);
}

int pageClassOf(const WordCount& w) {
    return w.abbreviation ? kPageAbbreviations : w.acronym ? kPageAcronyms : w.name ? kPageNames : kPageOther;
}

ClassFigures pageFigures(const TextProfile& profile, int pageClass) {
    switch (pageClass) {
        case kPageLevel4: return profile.classes[kLevel4];
        case kPageLevel6: return profile.classes[kLevel6];
        case kPageNames: return profile.names;
        case kPageAcronyms: return profile.acronyms;
        case kPageAbbreviations: return profile.abbreviations;
        default: {
            ClassFigures other = profile.classes[kOther];
            for (const ClassFigures* apart : {&profile.names, &profile.acronyms, &profile.abbreviations}) {
                other.tokens -= apart->tokens;
                other.types -= apart->types;
            }
            return other;
        }
    }
}

void countBands(TextProfile& profile) {
    for (ClassFigures& band : profile.bands) band = ClassFigures();
    for (int c = 0; c < kWordClasses; ++c)
        for (const WordCount& w : profile.words[c]) {
            if (c == kOther && (w.name || w.acronym || w.abbreviation)) continue;
            ClassFigures& band = profile.bands[w.band < kBandCount ? w.band : kOffList];
            band.tokens += w.count;
            ++band.types;
        }
}

ClassFigures outsideBands(const TextProfile& profile) {
    ClassFigures outside{profile.tokens, profile.types};
    for (const ClassFigures& band : profile.bands) {
        outside.tokens -= band.tokens;
        outside.types -= band.types;
    }
    return outside;
}

bool countsFit(const std::vector<WordCount> (&words)[kWordClasses]) {
    uint64_t tokens = 0;
    for (const std::vector<WordCount>& list : words)
        for (const WordCount& w : list)
            if (!addWithoutOverflow(tokens, w.count)) return false;
    return true;
}

bool totalOf(const std::vector<const TextProfile*>& texts, TextProfile& total) {
    total = TextProfile();
    total.store = std::make_shared<WordStore>();
    for (const TextProfile* text : texts) {
        if (!addWithoutOverflow(total.bytes, text->bytes) || !addLeftOut(total, *text)) return false;
        if (text->store) total.store->keepAlive(text->store);
        addRungs(total, *text);
    }
    // Each class's words of every text, sorted once and added up: the cost
    // grows with the words of all texts (n log n), not with texts times the
    // total. Each text's words are in order already: the runs are merged.
    for (int c = 0; c < kWordClasses; ++c) {
        std::vector<const WordCount*> all;
        std::vector<size_t> runs{0};  // where each text's words begin
        for (const TextProfile* text : texts) {
            for (const WordCount& w : text->words[c]) all.push_back(&w);
            if (all.size() != runs.back()) runs.push_back(all.size());
        }
        auto before = [](const WordCount* a, const WordCount* b) { return a->word < b->word; };
        std::vector<const WordCount*> into(all.size());
        while (runs.size() > 2) {
            std::vector<size_t> merged{0};
            for (size_t r = 0; r + 1 < runs.size(); r += 2) {
                size_t end = r + 2 < runs.size() ? runs[r + 2] : runs[r + 1];
                std::merge(all.begin() + runs[r], all.begin() + runs[r + 1], all.begin() + runs[r + 1],
                           all.begin() + end, into.begin() + runs[r], before);
                merged.push_back(end);
            }
            all.swap(into);
            runs.swap(merged);
        }
        std::vector<WordCount>& words = total.words[c];
        for (const WordCount* w : all) {
            if (!words.empty() && words.back().word == w->word) {
                WordCount& both = words.back();
                addFlags(both, *w, w->written);
                if (!addWithoutOverflow(both.count, w->count)) return false;
            } else {
                words.push_back(*w);
            }
        }
    }
    if (!countsFit(total.words)) return false;
    findOtherHeadwords(total.words[kOther]);
    countFigures(total);
    return true;
}

int64_t permille(uint64_t part, uint64_t whole) {
    if (whole == 0) return -1;
    // A count of tokens stays far below 2^64 / 1000: that many would take
    // some 10^16 bytes of text.
    return static_cast<int64_t>((part * 1000 + whole / 2) / whole);
}

int64_t level4Permille(const TextProfile& profile) {
    return permille(profile.classes[kLevel4].tokens, profile.tokens);
}

uint64_t knownTokens(const TextProfile& profile) {
    return profile.classes[kLevel4].tokens + profile.classes[kLevel6].tokens + profile.names.tokens +
           profile.acronyms.tokens + profile.abbreviations.tokens;
}

int64_t knownPermille(const TextProfile& profile) { return permille(knownTokens(profile), profile.tokens); }
