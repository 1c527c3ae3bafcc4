/*
 * Gives other words their headwords from a finished profile, or finds headwords and names once, at
 * construction, from a run's counts.
 */
#include "report/graded_words.h"

#include "report/headwords.h"
#include "report/names.h"

std::string_view ProfileWords::otherHeadword(size_t k) const {
    const WordCount& w = m_profile.words[kOther][k];
    // An empty headword stands for the word itself.
    return w.headword.empty() ? w.word : w.headword;
}

CountedWords::CountedWords(const TextCounts& counts)
    : m_counts(counts), m_headwords(::otherHeadwordPlaces(counts.words[kOther])) {
    m_names.reserve(counts.words[kOther].size());
    // Pushed in word order, so name(k) answers for word k.
    for (const WordView& w : counts.words[kOther]) m_names.push_back(isName(std::string_view(w.bytes, w.length), w.capitals));
}
