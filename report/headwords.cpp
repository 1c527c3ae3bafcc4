#include "report/headwords.h"

#include <algorithm>
#include <cstring>

#include "grading/listed_word.h"
#include "text/word_list.h"

namespace {

struct ListSearch {
    const SortedStringList* list;
    std::string found;
};

bool inList(const char* candidate, void* context) {
    ListSearch& search = *static_cast<ListSearch*>(context);
    if (findWord(candidate, *search.list) < 0) return false;
    search.found = candidate;
    return true;
}

struct OtherSearch {
    const std::vector<WordCount>* words;
    const char* word;  // the word itself is not its own base form
    size_t found;
};

bool amongOthers(const char* candidate, void* context) {
    OtherSearch& search = *static_cast<OtherSearch*>(context);
    if (std::strcmp(candidate, search.word) == 0) return false;
    auto at = std::lower_bound(search.words->begin(), search.words->end(), candidate,
                               [](const WordCount& w, const char* c) { return w.word < c; });
    if (at == search.words->end() || at->word != candidate) return false;
    search.found = static_cast<size_t>(at - search.words->begin());
    return true;
}

}  // namespace

std::string level6Headword(const std::string& word, const SortedStringList& level6) {
    ListSearch search{&level6, std::string()};
    return tryBaseForms(word.c_str(), inList, &search) ? search.found : word;
}

void findOtherHeadwords(std::vector<WordCount>& other) {
    // A base form is shorter than its word, so following them ends; each
    // word's own base form first, then the chain from it.
    std::vector<size_t> base(other.size());
    for (size_t k = 0; k < other.size(); ++k) {
        OtherSearch search{&other, other[k].word.c_str(), k};
        base[k] = tryBaseForms(other[k].word.c_str(), amongOthers, &search) ? search.found : k;
    }
    for (size_t k = 0; k < other.size(); ++k) {
        size_t head = k;
        while (base[head] != head) head = base[head];
        other[k].headword = other[head].word;
    }
}
