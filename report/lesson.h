// The lesson: the words a class at the chosen reader's rung has to be taught
// in a text, by headword, the most frequent first, each with what the
// handout shows of it: its rung, its frequency band, 音标, part of speech
// and a short Chinese gloss from the dictionary, and the first sentence of
// the text that holds it (example_sentences.h). Known are the rungs up to
// the reader's, the names, acronyms and abbreviations, and the class's own
// known words (the reader's KnownWords); the rest of the text's words are
// taught. The words files (words_file.h) and the 生词表
// page (lesson_page.h) are written from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/graded_words.h"
#include "report/ladder.h"
#include "report/reader_level.h"
#include "text/string_list.h"

struct LessonWord {
    std::string_view headword;
    // Its headword's entry in the dictionary; null where the dictionary
    // lacks it (its gloss, 音标 and part of speech are then empty).
    const LadderEntry* entry = nullptr;
    Rung rung = Rung::BeyondGre;  // the lowest of its forms' rungs
    uint64_t count = 0;           // all its forms'
    // Its forms, as places in the lesson's list of them, the most frequent first.
    uint32_t firstForm = 0;
    uint32_t forms = 0;
    // Its example sentence in the lesson's sentences, UTF-8 (empty: none
    // found), and the place of the form it holds within it.
    size_t sentenceAt = 0;
    uint32_t sentenceSize = 0;
    uint32_t markAt = 0;
    uint32_t markSize = 0;

    std::string_view gloss() const { return entry ? entry->gloss : std::string_view(); }
    std::string_view phonetic() const { return entry ? entry->phonetic : std::string_view(); }
    std::string_view partOfSpeech() const { return entry ? entry->partOfSpeech : std::string_view(); }
    uint8_t band() const { return entry ? entry->band : kOffList; }
};

// A lesson points into the graded words, the level-6 list and the ladder it
// was made of, which must outlive it. It moves, never copies.
class Lesson {
public:
    Lesson() = default;
    Lesson(Lesson&&) = default;
    Lesson& operator=(Lesson&&) = default;

    std::vector<LessonWord> words;
    Rung reader = kDefaultReader;
    // Whether the rungs are the ladder's; without it, the level-6 words are
    // 六级 and the other words beyond GRE, and no word has a gloss.
    bool laddered = false;

    // The k-th form of a word (the most frequent first) and its count.
    std::string_view form(const LessonWord& w, size_t k) const;
    uint64_t formCount(const LessonWord& w, size_t k) const;
    // Every form of every word, with the word it belongs to: what a sentence
    // is looked for by.
    size_t formCount() const { return m_forms.size(); }
    std::string_view formAt(size_t place) const;
    uint32_t wordOfForm(size_t place) const { return m_forms[place].word; }

    std::string_view sentence(const LessonWord& w) const {
        return std::string_view(m_sentences).substr(w.sentenceAt, w.sentenceSize);
    }
    // Sets word k's sentence; `mark` is the place of the form within it.
    void setSentence(size_t k, std::string_view sentence, size_t markAt, size_t markSize);

    // The words the dictionary gives no gloss.
    size_t withoutGloss() const;

private:
    friend Lesson lessonOf(const GradedWords& graded, const SortedStringList& level6List, const ReportReader* reader);
    struct Form {
        uint32_t word;  // its word's place in `words`
        uint8_t wordClass;
        uint32_t place;  // among the graded words of its class
    };
    const GradedWords* m_graded = nullptr;
    std::vector<Form> m_forms;  // by word, the most frequent first
    std::string m_sentences;
};

// The lesson of `graded` for `reader` (null: no ladder, the reader 四级). A
// word's headword is the dictionary's where it has one (went: go, studies:
// study), else its headword among the text's words (headwords.h).
Lesson lessonOf(const GradedWords& graded, const SortedStringList& level6List, const ReportReader* reader);

// A band as the lesson's files name it: "K1" … "K20", "20k+", "词频表外".
std::string lessonBandName(uint8_t band);
