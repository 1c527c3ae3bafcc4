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

// The forms of a word to teach: a run of an array that its maker keeps (a
// text of a million words has as many headwords, and a list of its own for
// each would cost more than the words).
class FormList {
public:
    FormList(const WordCount* const* first, size_t size) : m_first(first), m_size(size) {}
    const WordCount* const* begin() const { return m_first; }
    const WordCount* const* end() const { return m_first + m_size; }
    size_t size() const { return m_size; }
    const WordCount* front() const { return *m_first; }
    const WordCount* operator[](size_t k) const { return m_first[k]; }

private:
    const WordCount* const* m_first;
    size_t m_size;
};

struct TaughtWord {
    std::string_view headword;  // a view of the profile's words or the level-6 list
    int wordClass;  // kLevel6 or kOther
    uint64_t count;  // all its forms'
    FormList forms;  // the most frequent first
};

// The words to teach and the array their forms lie in. It moves, never copies.
struct WordsToTeach {
    WordsToTeach() = default;
    WordsToTeach(WordsToTeach&&) = default;
    WordsToTeach& operator=(WordsToTeach&&) = default;
    std::vector<TaughtWord> words;
    std::vector<const WordCount*> forms;
};

// The level-6 and other words of `profile`, grouped by headword, the most
// frequent first (then level 6 before other, then by headword). The result
// points into `profile` and the list.
WordsToTeach wordsToTeach(const TextProfile& profile, const SortedStringList& level6List);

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
