// The words to teach, to take away: a CSV for a spreadsheet (headword, class,
// count, the forms seen) and a two-column TSV for a flash-card program (word,
// count); UTF-8 with a byte order mark and CR LF line ends, as the CSV report.
// The forms of one headword (budget, budgets) are one line: a level-6 word's
// headword is the list entry the lookup matched, an other word's a base form
// found among the other words (headwords.h). Names are not taught.
#pragma once

#include <string>
#include <vector>

#include "report/text_profile.h"
#include "text/string_list.h"

struct TaughtWord {
    std::string headword;
    int wordClass;  // kLevel6 or kOther
    uint64_t count;  // all its forms'
    std::vector<const WordCount*> forms;  // the most frequent first
};

// The level-6 and other words of `profile`, grouped by headword, the most
// frequent first (then level 6 before other, then by headword). The result
// points into `profile`.
std::vector<TaughtWord> wordsToTeach(const TextProfile& profile, const SortedStringList& level6List);

enum class WordsFormat { kUnknown, kCsv, kTsv };

// By the extension, in any case: ".csv" or ".tsv".
WordsFormat wordsFormatOf(const char* path);

// The file's bytes, line ends included.
std::string wordsFile(const std::vector<TaughtWord>& words, WordsFormat format);

// The bytes as a data: address of the type given, for a link that downloads them.
std::string dataAddress(const char* type, const std::string& bytes);
