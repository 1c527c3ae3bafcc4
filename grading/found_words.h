// FoundWords: the distinct words of one grading run by class, each class in
// ascending byte order (a word before every longer word it begins), as the
// found-word files list them. The words may come from several word tables,
// one for each helper of the pass, which share many words: each is given once,
// with the sum of its counts in the tables.
//
// The words are first dealt out by their first two letters into buckets that
// follow the words' order, and then each bucket is sorted on its own; on
// several threads each sorts a run of buckets of about equal size, so the
// work is shared out however the words lie in the tables.
#pragma once

#include <utility>
#include <vector>

#include "grading/word_table.h"

class FoundWords {
public:
    // The views point into the tables, which must outlive them unchanged.
    // `threads`: how many may share the work (0 or 1: the calling thread alone).
    void gather(const std::vector<const WordTable*>& tables, unsigned threads);

    const std::vector<WordView>& ofClass(int wordClass) const { return m_words[wordClass]; }
    std::vector<WordView> take(int wordClass) { return std::move(m_words[wordClass]); }

private:
    std::vector<WordView> m_words[3];
};
