// FoundWords: the distinct words of one grading run by class, each class in
// ascending byte order (a word before every longer word it begins), as the
// found-word files list them, each with its count: the sum of its counts in
// the arrays of the passes that shared the table.
//
// The words are first dealt out by their first two letters into buckets that
// follow the words' order, and then each bucket is sorted on its own; on
// several threads each deals the words of some of the table's shards and
// then sorts a run of buckets of about equal size, so the work is shared out
// however the words lie in the table.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "grading/word_table.h"

class FoundWords {
public:
    // First, each pass's counts added up by the words' numbers; the passes
    // may let their counts go after. `threads`: how many may share the work
    // (0 or 1: the calling thread alone). Without it, or when no pass
    // counted, every count is 0.
    void addCounts(const WordTable& table, const std::vector<const WordCounts*>& counts, unsigned threads);
    // Then the words by class. The views point into the table, which must
    // outlive them unchanged.
    void gather(const WordTable& table, unsigned threads);

    const std::vector<WordView>& ofClass(int wordClass) const { return m_words[wordClass]; }
    std::vector<WordView> take(int wordClass) { return std::move(m_words[wordClass]); }

private:
    std::vector<uint64_t> m_counts;   // by the words' numbers, until gather
    std::vector<uint8_t> m_capitals;  // likewise (WordCapitals), where the passes took note
    std::vector<WordView> m_words[3];
};
