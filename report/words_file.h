// The words to teach, to take away: a CSV for a spreadsheet (headword, class,
// count, the forms seen) and a two-column TSV for a flash-card program (word,
// count); UTF-8 with a byte order mark and CR LF line ends, as the CSV report.
// The forms of one headword (budget, budgets) are one line: a level-6 word's
// headword is the list entry the lookup matched, an other word's a base form
// found among the other words (headwords.h). Names are not taught.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/text_profile.h"
#include "text/string_list.h"

struct TaughtWord {
    std::string_view headword;  // a view of the profile's words or the level-6 list
    int wordClass;  // kLevel6 or kOther
    uint64_t count;  // all its forms'
    std::vector<const WordCount*> forms;  // the most frequent first
};

// The level-6 and other words of `profile`, grouped by headword, the most
// frequent first (then level 6 before other, then by headword). The result
// points into `profile` and the list.
std::vector<TaughtWord> wordsToTeach(const TextProfile& profile, const SortedStringList& level6List);

enum class WordsFormat { kUnknown, kCsv, kTsv };

// By the extension, in any case: ".csv" or ".tsv".
WordsFormat wordsFormatOf(const char* path);

// Where bytes go, a piece at a time.
using ByteSink = std::function<void(const char* bytes, size_t size)>;

// The file's bytes, line ends included, to `out` in pieces: a word goes as it
// is, never copied into a line, as one word may be as long as the text.
void writeWordsFile(const std::vector<TaughtWord>& words, WordsFormat format, const ByteSink& out);

// Bytes as a data: address of the type given, for a link that downloads
// them, encoded as they come and handed to `out` a few kilobytes at a time.
class DataAddressWriter {
public:
    DataAddressWriter(const char* type, ByteSink out);
    void write(const char* bytes, size_t size);
    void finish();  // the last bytes and the padding

private:
    void flush();

    ByteSink m_out;
    unsigned char m_pending[3];
    size_t m_pendingSize = 0;
    std::string m_encoded;
};
