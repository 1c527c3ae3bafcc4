// Frequency bands: each word in the 1,000-word band of the headword the
// ladder reaches (K1 … K20, 20k+, off-list), a profile's tokens and types by
// band, the names, acronyms and abbreviations in none; a total counts each
// word once, in its band, so that parts add up to their whole.
#include <gtest/gtest.h>

#include <vector>

#include "report/reader_level.h"
#include "tests/report/shipped_ladder.h"

namespace {

const ReportReader kCet4Reader{&shippedLadder(), Rung::Cet4};

WordCount flagged(const char* word, uint64_t count, bool name, bool acronym, bool abbreviation) {
    WordCount w{word, count};
    w.name = name;
    w.acronym = acronym;
    w.abbreviation = abbreviation;
    return w;
}

uint64_t sumOfTokens(const TextProfile& p) {
    uint64_t sum = 0;
    for (const ClassFigures& band : p.bands) sum += band.tokens;
    return sum;
}

}  // namespace

TEST(FrequencyBands, AWordIsInItsHeadwordsBand) {
    const struct {
        const char* word;
        int wordClass;
        uint8_t band;
        const char* name;
    } cases[] = {
        {"the", kLevel4, 1, "K1"},
        {"went", kLevel4, 1, "K1"},         // an irregular form: its headword's (go)
        {"children", kOther, 1, "K1"},
        {"studied", kLevel4, 1, "K1"},      // reached by the suffix rules (study)
        {"budgets", kLevel6, 2, "K2"},
        {"homework", kLevel4, 5, "K5"},
        {"abdomen", kOther, 10, "K10"},
        {"obfuscate", kOther, kBeyond20k, "20k+"},  // ranked past 20,000
        {"qzxv", kOther, kOffList, "off-list"},     // not in the ladder
        {"qzxv", kLevel4, kOffList, "off-list"},    // a list's word the ladder lacks
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ladderPlace(shippedLadder(), c.word, c.wordClass).band, c.band) << c.word;
        EXPECT_EQ(bandName(c.band), c.name) << c.word;
    }
}

// One text: every word is in one band, but the names, acronyms and
// abbreviations; the bands and those add up to the text's tokens and types.
TEST(FrequencyBands, AProfileCountsTokensAndTypesByBandWithoutTheNames) {
    std::vector<WordCount> words[kWordClasses];
    words[kLevel4] = {{"go", 4}, {"homework", 2}, {"the", 10}, {"went", 3}};
    words[kLevel6] = {{"budgets", 5}};
    words[kOther] = {{"abdomen", 1},
                     flagged("gnu", 2, false, true, false),
                     flagged("mary", 6, true, false, false),
                     flagged("mr", 1, false, false, true),
                     {"obfuscate", 2},
                     {"qzxvc", 7}};
    TextProfile p = profileOfWords("t.txt", 1, words, nullptr, &kCet4Reader);
    const struct {
        uint8_t band;
        uint64_t tokens, types;
    } cases[] = {
        {1, 17, 3},  // go, the, went: went is go's form but a word of its own
        {2, 5, 1},   {5, 2, 1}, {10, 1, 1}, {kBeyond20k, 2, 1}, {kOffList, 7, 1},
    };
    uint64_t checked = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(p.bands[c.band].tokens, c.tokens) << bandName(c.band);
        EXPECT_EQ(p.bands[c.band].types, c.types) << bandName(c.band);
        checked += c.tokens;
    }
    EXPECT_EQ(sumOfTokens(p), checked);  // no other band has words
    ClassFigures outside = outsideBands(p);
    EXPECT_EQ(outside.tokens, 9u);  // Mary, GNU, Mr
    EXPECT_EQ(outside.types, 3u);
    EXPECT_EQ(sumOfTokens(p) + outside.tokens, p.tokens);
    // Without the ladder nothing is counted by band.
    std::vector<WordCount> again[kWordClasses];
    again[kLevel4] = {{"the", 1}};
    EXPECT_EQ(sumOfTokens(profileOfWords("t.txt", 1, again)), 0u);
}

// A word of two texts is one type of the total, in its band, its tokens
// added: the total by parts (as a run adds its texts) and all at once (as
// a merge adds its reports) are the same.
TEST(FrequencyBands, ATotalCountsEachWordOnceInItsBand) {
    std::vector<WordCount> a[kWordClasses], b[kWordClasses];
    a[kLevel4] = {{"homework", 3}, {"the", 5}};
    a[kOther] = {{"abdomen", 2}, flagged("mary", 4, true, false, false)};
    b[kLevel4] = {{"the", 2}};
    b[kOther] = {{"abdomen", 7}, {"obfuscate", 1}};
    TextProfile pa = profileOfWords("a", 1, a, nullptr, &kCet4Reader);
    TextProfile pb = profileOfWords("b", 1, b, nullptr, &kCet4Reader);
    TextProfile byParts;
    addToTotal(byParts, pa);
    addToTotal(byParts, pb);
    TextProfile atOnce;
    ASSERT_TRUE(totalOf({&pa, &pb}, atOnce));
    for (const TextProfile* total : {&byParts, &atOnce}) {
        EXPECT_EQ(total->bands[1].tokens, 7u);  // the
        EXPECT_EQ(total->bands[1].types, 1u);
        EXPECT_EQ(total->bands[10].tokens, 9u);  // abdomen, in both
        EXPECT_EQ(total->bands[10].types, 1u);
        EXPECT_EQ(total->bands[5].tokens, 3u);
        EXPECT_EQ(total->bands[kBeyond20k].tokens, 1u);
        for (int band = 0; band < kBandCount; ++band)
            EXPECT_EQ(total->bands[band].tokens, pa.bands[band].tokens + pb.bands[band].tokens) << band;
        EXPECT_EQ(sumOfTokens(*total) + outsideBands(*total).tokens, total->tokens);
        EXPECT_EQ(outsideBands(*total).types, 1u);  // Mary
    }
}
