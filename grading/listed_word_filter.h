// ListedWordFilter: proves at little cost that a word is not in a word list,
// so that the grading pass asks isListedWord only about words that may be
// there. It holds the list's entries in a hash set and offers the word's
// candidate forms, in the one fixed series that isListedWord tries
// (tryBaseForms), to that set: a candidate is in the set exactly when findWord
// finds it in the list, so when none is, isListedWord answers false. Most
// words of a long text that are in neither list are so told apart without a
// binary search; every word that may be listed is still graded by
// isListedWord itself.
#pragma once

#include <string_view>
#include <unordered_set>

#include "text/string_list.h"

class ListedWordFilter {
public:
    // The list must outlive the filter, which points into its entries.
    explicit ListedWordFilter(const SortedStringList& list);

    // False only when isListedWord(word, list) is false.
    bool mayHold(const char* word) const;

private:
    std::unordered_set<std::string_view> m_entries;
};
