#include "text/word_list.h"

#include <cstdlib>

#include "text/text_file.h"

bool loadWordList(SortedStringList& list, const char* path) {
    TextReader file;
    if (!file.open(path)) return false;

    // Entries gather apart from the list so that a failed read leaves the list
    // exactly as it was: a half-read word list would grade wrongly without a word
    // of warning, while a refusal is reported like a missing file.
    StringList entries;
    String line;
    while (!file.atEnd()) {
        line.reserve(1024);
        file.readLine(line.text(), 1024);
        uint32_t length = line.length();
        if (length && line.text()[length - 1] == '\n') line.text()[length - 1] = '\0';
        entries.append(line.text());
    }
    if (file.failed()) return false;
    file.close();

    for (uint32_t i = 0; i < entries.count; ++i) list.append(*entries.at(i));
    if (list.count)
        std::qsort(list.items, list.count, sizeof(String*),
                   list.ascending ? list.ascendingOrder : list.descendingOrder);
    return true;
}

int findWord(const char* word, const SortedStringList& list) {
    if (list.count == 0) return -1;
    uint32_t lo = 0;
    uint32_t hi = list.count - 1;
    while (hi - lo > 4) {
        uint32_t mid = (lo + hi) / 2;
        if (*list.at(mid) >= word)
            hi = mid;
        else
            lo = mid;
    }
    for (uint32_t i = lo; i <= hi; ++i)
        if (*list.at(i) == word) return static_cast<int>(i);
    return -1;
}
