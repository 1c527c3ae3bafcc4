// The vocabulary profile of a text: how many of its running words (tokens) and
// distinct words (types) fall in each class, and each distinct word's count.
// It is made from what the grading pass counted, never from the text itself,
// and profiles of several texts add up to the profile of them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grading/grade_text.h"

const int kWordClasses = 3;  // by WordClass: level 4, level 6, other

struct WordCount {
    std::string word;  // lower case
    uint64_t count;
    // The word to teach it by (headwords.h); level-6 and other words only.
    std::string headword = std::string();
    // Of an other word: whether it is a name (names.h).
    bool name = false;
};

struct ClassFigures {
    uint64_t tokens = 0;
    uint64_t types = 0;
};

struct TextProfile {
    std::string name;   // the text's file name; empty for a total
    uint64_t bytes = 0;  // the text as read: CR LF as one byte, up to a 0x1A
    uint64_t tokens = 0;
    uint64_t types = 0;
    ClassFigures classes[kWordClasses];
    // The names: the other words whose `name` is set, a part of kOther.
    ClassFigures names;
    // Each class's distinct words in ascending byte order.
    std::vector<WordCount> words[kWordClasses];
};

// With each word's headword (the level-6 ones by counts.level6) and, of the
// other words, the names, by how the pass saw them written.
TextProfile profileOf(const std::string& name, const TextCounts& counts);
// The same profile's figures without its words, for a report of figures
// alone: no word is copied (a text of a million distinct words, or of one
// word of a GiB, needs no second copy of them).
TextProfile figuresOf(const std::string& name, const TextCounts& counts);
// A profile from its words alone (each class's in ascending byte order, with
// their headwords and names), as a report read back gives them: the figures
// follow from the words.
TextProfile profileOfWords(const std::string& name, uint64_t bytes,
                           std::vector<WordCount> (&words)[kWordClasses]);

// Adds one text's profile to a total over several texts: bytes and counts add
// up, a word met in both is one type. A word is a name of the total when it
// is a name in each text it stands in (written with a capital wherever it
// stands); the other words' headwords are found again among the total's.
void addToTotal(TextProfile& total, const TextProfile& text);

// What the pages for people show: the names apart from the other words
// (kPageOther is then the other words that are no names).
enum PageClass { kPageLevel4 = kLevel4, kPageLevel6 = kLevel6, kPageOther = kOther, kPageNames, kPageClasses };
ClassFigures pageFigures(const TextProfile& profile, int pageClass);

// Whether the counts of these words add up within 64 bits: a profile's
// figures are their sums.
bool countsFit(const std::vector<WordCount> (&words)[kWordClasses]);

// The total of many texts at once, in time that grows with all their words,
// where adding them one by one grows with texts times the total.
// False when a sum does not fit in 64 bits.
bool totalOf(const std::vector<const TextProfile*>& texts, TextProfile& total);

// Coverage in tenths of a percent, rounded half up: part of whole; -1 when
// whole is 0 (a text without words has no coverage).
int64_t permille(uint64_t part, uint64_t whole);
// The share of the tokens that are level-4 words, and that are known:
// level-4 or level-6 words or names (as reading research counts names).
int64_t level4Permille(const TextProfile& profile);
int64_t knownPermille(const TextProfile& profile);
