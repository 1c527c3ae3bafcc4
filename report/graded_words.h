// The level-6 and other words of a text or of a total, each class's in
// ascending byte order, asked by place: what the words to teach and the
// report page are made of. They are a profile's (ProfileWords) or a run's
// counts themselves (CountedWords), with only the headwords and names found
// beside them: a text of a million distinct words is then not held a second
// time, as a profile, while its page is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "report/text_profile.h"

class GradedWords {
public:
    virtual ~GradedWords() = default;
    // kLevel6 or kOther.
    virtual size_t size(int wordClass) const = 0;
    virtual std::string_view word(int wordClass, size_t k) const = 0;
    virtual uint64_t count(int wordClass, size_t k) const = 0;
    // Of an other word: its headword (headwords.h), and its page class: a
    // name (names.h), an acronym, an abbreviation, or none (kPageOther).
    virtual std::string_view otherHeadword(size_t k) const = 0;
    virtual int otherClass(size_t k) const = 0;
    // Whether it is known apart (a name, acronym or abbreviation): not taught.
    bool name(size_t k) const { return otherClass(k) != kPageOther; }
    // The form the pages show a word in: as the text most often writes it.
    virtual std::string_view shown(int wordClass, size_t k) const { return word(wordClass, k); }
    // Where every other word's headword is one of them: each one's place
    // (in byte order, as the words are, so places order as the headwords
    // do); else null.
    virtual const std::vector<uint32_t>* otherHeadwordPlaces() const { return nullptr; }
};

// The words of a profile, which must outlive this.
class ProfileWords final : public GradedWords {
public:
    explicit ProfileWords(const TextProfile& profile) : m_profile(profile) {}
    ProfileWords(TextProfile&&) = delete;  // it would be gone before its words are asked
    size_t size(int wordClass) const override { return m_profile.words[wordClass].size(); }
    std::string_view word(int wordClass, size_t k) const override { return m_profile.words[wordClass][k].word; }
    uint64_t count(int wordClass, size_t k) const override { return m_profile.words[wordClass][k].count; }
    std::string_view otherHeadword(size_t k) const override;
    int otherClass(size_t k) const override { return pageClassOf(m_profile.words[kOther][k]); }
    std::string_view shown(int wordClass, size_t k) const override {
        const WordCount& w = m_profile.words[wordClass][k];
        return w.written.empty() ? w.word : w.written;
    }

private:
    const TextProfile& m_profile;
};

// The words of a run's counts, valid while the run hands them over, with
// each other word's headword as a place among them and its page class
// decided as profileOf decides it: some five bytes a word beside the counts.
class CountedWords final : public GradedWords {
public:
    explicit CountedWords(const TextCounts& counts);
    CountedWords(TextCounts&&) = delete;
    size_t size(int wordClass) const override { return m_counts.words[wordClass].size(); }
    std::string_view word(int wordClass, size_t k) const override {
        const WordView& w = m_counts.words[wordClass][k];
        return std::string_view(w.bytes, w.length);
    }
    uint64_t count(int wordClass, size_t k) const override { return m_counts.words[wordClass][k].count; }
    std::string_view otherHeadword(size_t k) const override { return word(kOther, m_headwords[k]); }
    int otherClass(size_t k) const override { return m_classes[k]; }
    std::string_view shown(int wordClass, size_t k) const override;
    const std::vector<uint32_t>* otherHeadwordPlaces() const override { return &m_headwords; }

private:
    const TextCounts& m_counts;
    std::vector<uint32_t> m_headwords;
    std::vector<uint8_t> m_classes;  // by PageClass
};
