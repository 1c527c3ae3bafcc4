/*
 * Tells a name by how the word was written first, and by a table of proper names last.
 */
#include "report/names.h"

#include <algorithm>
#include <cstring>

#include "grading/word_table.h"
#include "report/proper_names.h"

bool isProperName(std::string_view word) {
    // Needs kProperNames in ascending byte order.
    return std::binary_search(kProperNames, kProperNames + kProperNameCount, word,
                              [](std::string_view a, std::string_view b) { return a < b; });
}

bool isName(std::string_view word, uint8_t capitals) {
    if (capitals & kWrittenLower) return false;
    return (capitals & kCapitalInside) || isProperName(word);
}
