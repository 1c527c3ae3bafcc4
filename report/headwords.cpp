#include "report/headwords.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "grading/listed_word.h"
#include "text/builtins.h"
#include "text/word_list.h"

namespace {

const size_t kLongest = UINT32_MAX;
const size_t kShortWord = 64;

struct ListSearch {
    const SortedStringList* list;
    int found;
};

bool inList(const char* candidate, void* context) {
    ListSearch& search = *static_cast<ListSearch*>(context);
    search.found = findWord(candidate, *search.list);
    return search.found >= 0;
}

// The other words searched by place: WordOf gives the word at a place.
template <class Words, class WordOf>
struct OtherSearch {
    const Words* words;
    WordOf wordOf;
    const char* word;  // the word itself is not its own base form
    size_t found;
};

template <class Words, class WordOf>
bool amongOthers(const char* candidate, void* context) {
    auto& search = *static_cast<OtherSearch<Words, WordOf>*>(context);
    if (std::strcmp(candidate, search.word) == 0) return false;
    const Words& words = *search.words;
    auto at = std::lower_bound(words.begin(), words.end(), candidate, [&search](const auto& w, const char* c) {
        return search.wordOf(w) < std::string_view(c);
    });
    if (at == words.end() || search.wordOf(*at) != candidate) return false;
    search.found = static_cast<size_t>(at - words.begin());
    return true;
}

// The place of each word's headword among `other` (in ascending byte order).
template <class Words, class WordOf>
std::vector<uint32_t> headwordPlaces(const Words& other, WordOf wordOf) {
    // A base form of a word of more than twice kMostLettersCut letters is
    // at most kMostLettersCut letters shorter, never longer (a shorter word
    // may keep all its letters and gain an e). A long word (past kShortWord:
    // a short one is copied at no cost) with no other word of such a length
    // beside it has none among them, and is not copied to be asked: it may
    // be as long as the text. So only the lengths near a long word's are
    // kept. (Lengths past 32 bits are taken to have a base form.)
    std::vector<uint32_t> lengths;
    for (const auto& w : other)
        if (wordOf(w).size() > kShortWord - kMostLettersCut)
            lengths.push_back(static_cast<uint32_t>(std::min(wordOf(w).size(), kLongest)));
    std::sort(lengths.begin(), lengths.end());
    auto mayHaveBase = [&lengths](size_t length) {
        if (length <= kShortWord || length >= kLongest) return true;
        uint32_t shortest = static_cast<uint32_t>(length - kMostLettersCut);
        auto from = std::lower_bound(lengths.begin(), lengths.end(), shortest);
        auto to = std::upper_bound(lengths.begin(), lengths.end(), static_cast<uint32_t>(length));
        return to - from > 1;  // the word itself is one of them
    };
    // A base form is shorter than its word, so following them ends; each
    // word's own base form first, then the chain from it.
    std::vector<uint32_t> base(other.size());
    std::string word;
    for (size_t k = 0; k < other.size(); ++k) {
        // The words are views (mostly of the word table) in an order not
        // the table's: the bytes of one a few places on are asked for ahead.
        if (k + 8 < other.size()) prefetchForReading(wordOf(other[k + 8]).data());
        base[k] = static_cast<uint32_t>(k);
        if (!mayHaveBase(wordOf(other[k]).size())) continue;
        word.assign(wordOf(other[k]));
        OtherSearch<Words, WordOf> search{&other, wordOf, word.c_str(), k};
        if (tryBaseForms(word.c_str(), amongOthers<Words, WordOf>, &search))
            base[k] = static_cast<uint32_t>(search.found);
    }
    // Each place's chain followed to its end; a place already followed
    // holds its end, which is the end of every chain through it.
    for (size_t k = 0; k < other.size(); ++k) {
        uint32_t head = base[k];
        while (base[head] != head) head = base[head];
        base[k] = head;
    }
    return base;
}

}  // namespace

std::string_view level6Headword(std::string_view word, const SortedStringList& level6) {
    ListSearch search{&level6, -1};
    if (!tryBaseForms(std::string(word).c_str(), inList, &search)) return word;
    const String& entry = *level6.at(static_cast<uint32_t>(search.found));
    return std::string_view(entry.text(), entry.length());
}

std::vector<uint32_t> otherHeadwordPlaces(const std::vector<WordView>& other) {
    return headwordPlaces(other, [](const WordView& w) { return std::string_view(w.bytes, w.length); });
}

void findOtherHeadwords(std::vector<WordCount>& other) {
    std::vector<uint32_t> head = headwordPlaces(other, [](const WordCount& w) { return w.word; });
    for (size_t k = 0; k < other.size(); ++k) other[k].headword = other[head[k]].word;
}
