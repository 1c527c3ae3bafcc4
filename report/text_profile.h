// The vocabulary profile of a text: how many of its running words (tokens) and
// distinct words (types) fall in each class, and each distinct word's count.
// It is made from what the grading pass counted, never from the text itself,
// and profiles of several texts add up to the profile of them all.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "grading/text_counts.h"
#include "report/ladder.h"

const int kWordClasses = 3;  // by WordClass: level 4, level 6, other

// A profile's words are views, never copies: of the run's counts while the
// run hands them over, of the level-6 list (a headword), of the profile's
// own other words (a headword too), or of what its WordStore keeps. A text
// of a million distinct words, or of one word of a GiB, is then not held
// twice over while it is reported.
struct WordCount {
    std::string_view word;  // lower case
    uint64_t count;
    // The word to teach it by (headwords.h); level-6 and other words only.
    std::string_view headword = std::string_view();
    // Of an other word: whether it is a name (names.h), an acronym (GNU,
    // HTTP, CPUs) or an abbreviation (Mr, e.g., U.S.): each a known word of
    // the reader, listed apart; at most one of the three is set. On a word
    // of the lists they are kept but count as the list's word.
    bool name = false;
    bool acronym = false;
    bool abbreviation = false;
    // Its 1,000-word frequency band by the exam ladder (ladder.h), set where
    // the rungs are counted: the band of the headword the ladder reaches.
    uint8_t band = kOffList;
    // The form the pages show, as the text most often writes it ("Mary",
    // "GNU"); empty when that is the lower-case word itself.
    std::string_view written = std::string_view();
};

// The bytes of the words of a profile that outlives what they were seen in
// (a total, a report read back, a text kept for a report of many): each word
// copied once, or moved in, or kept where it lies by keeping its owner alive.
// What it keeps never moves, so the views of it stay valid as it grows.
class WordStore {
public:
    std::string_view keep(std::string_view word);
    std::string_view keep(std::string&& word);
    // Keeps `owner` (which holds bytes that views point into) as long as this.
    void keepAlive(std::shared_ptr<const void> owner) { m_owners.push_back(std::move(owner)); }

private:
    static constexpr size_t kBlockBytes = 64u << 10;
    std::vector<std::unique_ptr<char[]>> m_blocks;
    char* m_free = nullptr;
    size_t m_left = 0;
    size_t m_nextBlock = 256;
    std::deque<std::string> m_moved;  // the long words moved in
    std::vector<std::shared_ptr<const void>> m_owners;
};

struct ClassFigures {
    uint64_t tokens = 0;
    uint64_t types = 0;
};

// What the reading of a text left out, by kind, counted where it stands
// (a run of bytes each): none of it is a token.
enum SkippedKind {
    kSkippedUrl,     // a scheme or www.
    kSkippedEmail,
    kSkippedCode,    // paths, options, format specifiers and escapes,
                     // terminal escapes, hex, letters mixed with digits or _
    kSkippedNumber,  // numbers with suffixes: 5th, 1990s
    kSkippedLetter,  // single letters other than a and I
    kSkippedKinds
};

struct TextProfile {
    std::string name;   // the text's file name; empty for a total
    uint64_t bytes = 0;  // the text as read: CR LF as one byte, up to a 0x1A
    uint64_t tokens = 0;
    uint64_t types = 0;
    ClassFigures classes[kWordClasses];
    // The names, acronyms and abbreviations: the other words whose `name`,
    // `acronym` or `abbreviation` is set, each a part of kOther.
    ClassFigures names;
    ClassFigures acronyms;
    ClassFigures abbreviations;
    // What the reading left out, by SkippedKind.
    uint64_t skipped[kSkippedKinds] = {};
    // The text's characters that are letters of no counted English word
    // (Chinese and other scripts): beside the tokens, how English it is.
    uint64_t otherCharacters = 0;
    // The tokens by exam rung (reader_level.h), Junior first, of the words
    // that are no name, acronym nor abbreviation (those every reader knows):
    // counted only where the report has the exam ladder (`rungsCounted`),
    // for the reader `reader`. Rungs are per word: texts' figures add up.
    bool rungsCounted = false;
    Rung reader = Rung::Cet4;
    // The ladder they were counted by (which outlives every report made
    // with it), and whether a word on no rung took its family base's rung
    // (reader_level.h): the reports show each such word's base.
    const Ladder* ladder = nullptr;
    bool familiesCounted = false;
    uint64_t rungTokens[kRungCount] = {};
    // Where the class's own known words were given (--known), counted with
    // the rungs: how many words it gave, and the tokens of the words it
    // knows that are no name, acronym nor abbreviation (on no rung: every
    // reader knows them). Tokens add up in totals, as the rungs do.
    bool knownWordsGiven = false;
    uint64_t knownWordsOfClass = 0;
    uint64_t knownTokensOfClass = 0;
    // The tokens and types by frequency band (by band number, off-list
    // first) of the same words, counted where the rungs are: names, acronyms
    // and abbreviations are in no band. A total counts them from its words.
    ClassFigures bands[kBandCount];
    // Each class's distinct words in ascending byte order.
    std::vector<WordCount> words[kWordClasses];
    // What keeps their bytes, where the profile outlives the run's counts;
    // shared by copies of the profile and by totals made from it.
    std::shared_ptr<WordStore> store;
};

struct ReportReader;  // report/reader_level.h

// With each word's headword (the level-6 ones by counts.level6) and, of the
// other words, the names, by how the pass saw them written. Each of the
// three below counts the tokens by rung for `reader` (null: no rungs). Its words are
// views of `counts` and of the level-6 list: valid while the run hands the
// counts over (keptProfile makes one that outlives them).
TextProfile profileOf(const std::string& name, const TextCounts& counts, const ReportReader* reader = nullptr);
// The same profile with its words (and their headwords) in a store of its
// own, for a profile that outlives the run's counts or the lists.
TextProfile keptProfile(const TextProfile& profile);
// The same profile's figures without its words, for a report of figures
// alone: no word is copied (a text of a million distinct words, or of one
// word of a GiB, needs no second copy of them).
TextProfile figuresOf(const std::string& name, const TextCounts& counts, const ReportReader* reader = nullptr);
// A profile from its words alone (each class's in ascending byte order, with
// their headwords and names), as a report read back gives them: the figures
// follow from the words, whose bytes `store` keeps (none: they outlive the
// profile).
TextProfile profileOfWords(const std::string& name, uint64_t bytes,
                           std::vector<WordCount> (&words)[kWordClasses], std::shared_ptr<WordStore> store = nullptr,
                           const ReportReader* reader = nullptr);

// Adds one text's profile to a total over several texts: bytes, counts, what
// was left out and the other characters add up, a word met in both is one
// type. A word is a name (an acronym) of the total when it is one in each
// text it stands in (a text that writes it as a lower-case word vetoes it);
// an abbreviation when it is one in any (the abbreviations are known words,
// whatever the text), and then neither name nor acronym. It is written in
// the first in byte order of the forms its texts write it in (USA before
// Usa): so a total is the same in whatever order its texts come, and a total
// of totals (a merge of reports) is the total of all their texts.
// The other words' headwords are found again among the total's.
// The total keeps its own copy of each word: the text may go.
void addToTotal(TextProfile& total, const TextProfile& text);
// The same in two steps, for a total that takes many texts one by one: the
// words added up, text after text, and once the last is in, the headwords
// found again and the figures counted. Finding the headwords after every text
// would cost texts times the total.
void addWordsToTotal(TextProfile& total, const TextProfile& text);
void finishTotal(TextProfile& total);

// What the pages for people show: the names, acronyms and abbreviations
// apart from the other words (kPageOther is then the other words that are
// none of them: the words to teach).
enum PageClass {
    kPageLevel4 = kLevel4,
    kPageLevel6 = kLevel6,
    kPageOther = kOther,
    kPageNames,
    kPageAcronyms,
    kPageAbbreviations,
    kPageClasses
};
// The page class of an other word.
int pageClassOf(const WordCount& otherWord);
ClassFigures pageFigures(const TextProfile& profile, int pageClass);

// The tokens and types by band of a profile's words, from each word's band:
// those of the three lists, and the other words that are no name, acronym
// nor abbreviation.
void countBands(TextProfile& profile);
// The tokens and types in no band (the names, acronyms and abbreviations):
// those of the profile that its bands leave.
ClassFigures outsideBands(const TextProfile& profile);

// Whether the counts of these words add up within 64 bits: a profile's
// figures are their sums.
bool countsFit(const std::vector<WordCount> (&words)[kWordClasses]);

// The total of many texts at once, in time that grows with all their words,
// where adding them one by one grows with texts times the total.
// False when a sum does not fit in 64 bits. The total's words are views of
// the texts' words, whose stores it keeps alive: each text's words must be
// in its store (or outlive the total).
bool totalOf(const std::vector<const TextProfile*>& texts, TextProfile& total);

// Coverage in tenths of a percent, rounded half up: part of whole; -1 when
// whole is 0 (a text without words has no coverage).
int64_t permille(uint64_t part, uint64_t whole);
// The share of the tokens that are level-4 words, and that are known:
// level-4 or level-6 words, names, acronyms or abbreviations (as reading
// research counts names).
int64_t level4Permille(const TextProfile& profile);
int64_t knownPermille(const TextProfile& profile);
// The known tokens themselves.
uint64_t knownTokens(const TextProfile& profile);
