// The sentence each word of a lesson first stands in, found once the text is
// graded, in one more read of it (TextCounts::readAgain) that looks for the
// lesson's forms alone and ends as soon as every word has its sentence: the
// grading pass keeps nothing for it, and a lesson of a few hundred words of
// a book is mostly found in its first pages.
//
// A word of the text is a run of letters, looked up in lower case as the
// reading folds it: ASCII letters, Latin letters with diacritics as their
// base letters (può is puo), apostrophes between letters (l'opera, and
// teacher's as teacher); a GBK character is never split. A sentence ends at . ! ?
// followed by a space or a line end (not the point of Mr. or e.g. or of a
// single letter), at 。！？, and at a blank line; its line ends and runs of
// spaces become one space. A sentence is at most kBefore bytes before the
// word and kAfter after it, cut at a space with "…" beyond: a word list, a
// table or code holds no sentence of reasonable length.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report/lesson.h"

class SentenceFinder {
public:
    // `gbk`: the text is GBK (else UTF-8); the sentences are UTF-8 either way.
    SentenceFinder(Lesson& lesson, bool gbk);

    // Whether a word still wants its sentence: when none does, the text need
    // not be read on.
    bool wanting() const { return m_wanting > 0; }
    // The next bytes of the text.
    void take(const unsigned char* bytes, size_t size);
    // Before the first bytes of a text: its encoding.
    void setGbk(bool gbk) { m_gbk = gbk; }
    // The end of the text; the bytes taken next are another text's.
    void endText();

    static constexpr size_t kBefore = 160;
    static constexpr size_t kAfter = 160;
    // The most frequent words this many get a sentence; the rest, of a text
    // of a million distinct words, none: no lesson teaches them all.
    static constexpr size_t kMostWords = 10000;

private:
    struct Slot {
        uint32_t hash;
        uint32_t form;  // its place in the lesson's forms, plus one; 0: free
    };
    void scan(bool atEnd);
    // The place of a form among the lesson's; -1 if none.
    int64_t formAt(std::string_view word) const;
    // The same of the ASCII letters at [from, to) of the buffer in any case,
    // `hash` their lower case's.
    int64_t asciiFormAt(size_t from, size_t to, uint32_t hash) const;
    // The end of the word that starts at i in the buffer, and the word as
    // the reading folds it into `folded`; npos when the buffer ends first.
    size_t wordEnd(size_t i, bool atEnd, std::string& folded) const;
    // The sentence around [from, to); false when the buffer ends before it
    // can be told where it ends.
    bool sentenceAround(size_t from, size_t to, bool atEnd, uint32_t word);

    Lesson& m_lesson;
    bool m_gbk;
    size_t m_wanting;
    std::vector<bool> m_found;  // by word
    std::vector<Slot> m_slots;
    uint32_t m_mask = 0;
    size_t m_longest = 0;  // the longest form
    std::string m_buffer;  // the text not yet scanned, and kBefore bytes and more before it
    size_t m_next = 0;     // where in it the scan goes on
    bool m_atStart = true;  // whether the buffer still begins with the text
};

// Finds the sentences of `lesson` in the text `readAgain` reads (unset: none
// are found), decoded as the reading decodes it (GBK or UTF-8).
void findExampleSentences(Lesson& lesson,
                          const std::function<bool(const std::function<bool(const unsigned char*, size_t)>&)>& readAgain);
