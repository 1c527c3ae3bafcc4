#include "grading/listed_word_filter.h"

#include "grading/listed_word.h"

namespace {

// A null candidate is the empty text, as for findWord.
bool inSet(const char* candidate, void* entries) {
    return static_cast<const std::unordered_set<std::string_view>*>(entries)->count(candidate ? candidate : "") != 0;
}

}  // namespace

ListedWordFilter::ListedWordFilter(const SortedStringList& list) {
    m_entries.reserve(list.count);
    for (uint32_t i = 0; i < list.count; ++i) {
        const char* entry = list.at(i)->text();
        m_entries.insert(entry ? entry : "");
    }
}

bool ListedWordFilter::mayHold(const char* word) const {
    return tryBaseForms(word, inSet, const_cast<std::unordered_set<std::string_view>*>(&m_entries));
}
