#include "report/names.h"

#include <algorithm>
#include <cstring>

#include "grading/word_table.h"
#include "report/proper_names.h"

bool isProperName(const std::string& word) {
    return std::binary_search(kProperNames, kProperNames + kProperNameCount, word.c_str(),
                              [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
}

bool isName(const std::string& word, uint8_t capitals) {
    if (capitals & kWrittenLower) return false;
    return (capitals & kCapitalInside) || isProperName(word);
}
