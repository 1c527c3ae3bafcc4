// ListedWordFilter: proves at little cost that a word is not in a word list,
// so that the grading pass asks isListedWord only about words that may be
// there. It holds the list's entries in a hash set and offers the word's
// candidate forms, in the one fixed series that isListedWord tries
// (tryBaseForms), to that set: a candidate is in the set exactly when findWord
// finds it in the list, so when none is, isListedWord answers false. Most
// words of a long text that are in neither list are so told apart without a
// binary search; every word that may be listed is still graded by
// isListedWord itself. A filter of two lists proves at once that a word is in
// neither.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grading/listed_word.h"
#include "text/string_list.h"

class ListedWordFilter {
public:
    // The lists must outlive the filter, which points into their entries.
    explicit ListedWordFilter(const SortedStringList& list);
    ListedWordFilter(const SortedStringList& first, const SortedStringList& second);

    // False only when isListedWord(word, list) is false for each of its lists.
    bool mayHold(const char* word) const;

    // No word of more letters than this is in any of its lists.
    size_t longestListed() const { return m_longestEntry + kMostLettersCut; }

private:
    // Open addressing over a power of two of slots, at most half of them used.
    struct Entry {
        const char* text;  // null: a free slot
        uint64_t hash;
    };

    void makeRoom(size_t entries);
    void insertAll(const SortedStringList& list);
    static bool inSet(const char* candidate, void* filter);
    bool holds(const char* text) const;
    void insert(const char* text);
    static uint64_t hashOf(const char* text);

    std::vector<Entry> m_slots;
    size_t m_mask;
    size_t m_longestEntry = 0;
};
