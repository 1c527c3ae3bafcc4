/*
 * Works out the headword, page class and shown form of words asked by place. For a run's counts,
 * the constructor settles headwords and classes once, so later calls only index by place.
 */
#include "report/graded_words.h"

#include "report/headwords.h"
#include "report/names.h"
#include "report/reading/read_words.h"

std::string_view ProfileWords::otherHeadword(size_t k) const {
    const WordCount& w = m_profile.words[kOther][k];
    return w.headword.empty() ? w.word : w.headword;
}

// The leading :: is needed: the member of the same name would hide the free function.
CountedWords::CountedWords(const TextCounts& counts)
    : m_counts(counts), m_headwords(::otherHeadwordPlaces(counts.words[kOther])) {
    const std::vector<WordView>& other = counts.words[kOther];
    m_classes.reserve(other.size());
    for (size_t k = 0; k < other.size(); ++k) {
        // As profileOf decides: the reading's acronyms and abbreviations
        // first, then the names by how the words were written.
        WordCount w{std::string_view(other[k].bytes, other[k].length), other[k].count};
        w.name = isName(w.word, other[k].capitals);
        // Without a reading, or past its end, the word can still be classed as a name.
        if (counts.reading && k < counts.reading->words[kOther].size()) {
            ReadWord::Kind kind = counts.reading->words[kOther][k].kind;
            w.acronym = kind == ReadWord::kAcronym;
            w.abbreviation = kind == ReadWord::kAbbreviation;
        }
        w.acronym = w.acronym && !w.abbreviation;
        // Clears a name found by capitals when the reading gave a kind, so pageClassOf sees at
        // most one flag set.
        w.name = w.name && !w.acronym && !w.abbreviation;
        m_classes.push_back(static_cast<uint8_t>(pageClassOf(w)));
    }
}

std::string_view CountedWords::shown(int c, size_t k) const {
    if (m_counts.reading && k < m_counts.reading->words[c].size()) {
        const std::string& written = m_counts.reading->words[c][k].written;
        if (!written.empty()) return written;
    }
    return word(c, k);
}
