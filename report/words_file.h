// The words to teach: as the report page lists them by class (WordsToTeach:
// the forms of one headword, budget and budgets, together; a level-6 word's
// headword is the list entry the lookup matched, an other word's a base form
// found among the other words, headwords.h; names are not taught), and the
// lesson's files to take away: a CSV for a spreadsheet, a TSV for flash
// cards and the printable 生词表 page.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/graded_words.h"
#include "report/reader_level.h"
#include "report/lesson.h"
#include "text/byte_sink.h"
#include "text/string_list.h"

// A word to teach: a run of the forms its maker keeps (a text of a million
// words has as many headwords, and a list of its own for each would cost
// more than the words).
struct TaughtWord {
    uint64_t count;  // all its forms'
    uint32_t first;  // where its forms begin, the most frequent first
    uint32_t size;
};

// The words to teach and their forms, as places among the graded words they
// were made of (which must outlive them: a place fits in 32 bits, as a word
// table numbers its words). It moves, never copies.
class WordsToTeach {
public:
    WordsToTeach() = default;
    WordsToTeach(WordsToTeach&&) = default;
    WordsToTeach& operator=(WordsToTeach&&) = default;

    std::vector<TaughtWord> words;

    // A view of the graded words or of the level-6 list.
    std::string_view headword(const TaughtWord& t) const { return headwordAt(m_forms[t.first]); }
    int wordClass(const TaughtWord& t) const { return m_forms[t.first] < m_level6Size ? kLevel6 : kOther; }
    // Its k-th form (the most frequent first) and that form's count.
    std::string_view form(const TaughtWord& t, size_t k) const;
    uint64_t formCount(const TaughtWord& t, size_t k) const;

private:
    friend WordsToTeach wordsToTeach(const GradedWords& graded, const SortedStringList& level6List,
                                     const ReportReader* reader);
    std::string_view headwordAt(uint32_t place) const;

    const GradedWords* m_graded = nullptr;
    size_t m_level6Size = 0;
    // A form's place: a level-6 word's own, an other word's after all the
    // level-6 words.
    std::vector<uint32_t> m_forms;
    std::vector<std::string_view> m_level6Headwords;  // each level-6 word's
};

// The level-6 and other words of `graded`, grouped by headword, the most
// frequent first (then level 6 before other, then by headword); names are
// left out, and so are the words the class knows (`reader`'s known words,
// where given). The result points into `graded` and the list.
WordsToTeach wordsToTeach(const GradedWords& graded, const SortedStringList& level6List,
                          const ReportReader* reader = nullptr);

enum class WordsFormat { kUnknown, kCsv, kTsv, kHtml };

// By the extension, in any case: ".csv", ".tsv", ".htm" or ".html".
WordsFormat wordsFormatOf(const char* path);

// The lesson's file, line ends included, to `out` in pieces: a word goes as
// it is, never copied into a line, as one word may be as long as the text.
// The CSV (for Excel) has the columns 词头、音标、词性、释义、级别、词频段、
// 次数、例句、词形, the TSV (for flash cards, as Anki imports it) two fields a
// line: the word and its sentence, then 音标, part of speech and gloss; both
// UTF-8 with a byte order mark and CR LF line ends, as the CSV report. The
// sentence's word stands in 【】. The page is the printable 生词表
// (lesson_page.h); `title` names the text or texts in it.

// With `most`, the first that many words alone (the most frequent).
void writeWordsFile(const Lesson& lesson, WordsFormat format, const std::string& title, const ByteSink& out,
                    size_t most = SIZE_MAX);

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
