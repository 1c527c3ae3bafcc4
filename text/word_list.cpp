#include "text/word_list.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "text/text_file.h"

bool loadWordList(SortedStringList& list, const char* path) {
    TextReader file;
    if (!file.open(path)) return false;

    // Entries gather apart from the list so that a failed read leaves the list
    // exactly as it was: a half-read word list would grade wrongly without a word
    // of warning, while a refusal is reported like a missing file.
    // They are appended to the list at once: one at a time, each append
    // would copy the whole pointer array again.
    std::vector<String> entries;
    char line[1024];
    while (!file.atEnd()) {
        line[0] = '\0';
        file.readLine(line, 1024);
        size_t length = std::strlen(line);
        if (length && line[length - 1] == '\n') line[length - 1] = '\0';
        entries.emplace_back(line);
    }
    if (file.failed()) return false;
    file.close();

    list.appendAll(entries.data(), static_cast<uint32_t>(entries.size()));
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
