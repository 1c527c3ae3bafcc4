// The profile from what the pass counted, totals over texts, and its two table formats.
#include "report/text_profile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "report/csv_report.h"
#include "tests/report/json_text.h"
#include "tests/grading/grading_fixture.h"

namespace {

// Counts as the pass hands them over: views of words it holds.
struct Counted {
    std::vector<std::string> store[3];
    TextCounts counts;
    Counted(uint64_t bytes, std::vector<std::pair<std::string, uint64_t>> words[3]) {
        counts.bytes = bytes;
        for (int c = 0; c < 3; ++c) {
            for (auto& w : words[c]) store[c].push_back(w.first);
            for (size_t k = 0; k < words[c].size(); ++k)
                // Other words written in lower case somewhere: none is a name.
                counts.words[c].push_back({store[c][k].data(), store[c][k].size(), words[c][k].second,
                                           c == kOther ? uint8_t(kWrittenLower) : uint8_t(0)});
        }
    }
};

TextProfile profile(const std::string& name, uint64_t bytes, std::vector<std::pair<std::string, uint64_t>> l4,
                    std::vector<std::pair<std::string, uint64_t>> l6,
                    std::vector<std::pair<std::string, uint64_t>> other) {
    std::vector<std::pair<std::string, uint64_t>> words[3] = {l4, l6, other};
    Counted counted(bytes, words);
    return keptProfile(profileOf(name, counted.counts));  // past the counts
}

TEST(TextProfile, FiguresFollowFromTheWordCounts) {
    TextProfile p = profile("a.txt", 100, {{"book", 3}, {"read", 2}}, {{"novel", 1}}, {{"qux", 4}});
    EXPECT_EQ(p.name, "a.txt");
    EXPECT_EQ(p.bytes, 100u);
    EXPECT_EQ(p.tokens, 10u);
    EXPECT_EQ(p.types, 4u);
    EXPECT_EQ(p.classes[kLevel4].tokens, 5u);
    EXPECT_EQ(p.classes[kLevel4].types, 2u);
    EXPECT_EQ(p.classes[kLevel6].tokens, 1u);
    EXPECT_EQ(p.classes[kOther].tokens, 4u);
    EXPECT_EQ(level4Permille(p), 500);
    EXPECT_EQ(knownPermille(p), 600);
}

TEST(TextProfile, FiguresAloneAreThoseOfTheWholeProfile) {
    // Other words that are names by a capital inside a sentence, by the
    // list of proper names, or not (written in lower case somewhere).
    std::vector<std::pair<std::string, uint64_t>> none;
    const struct {
        std::vector<std::pair<std::string, uint64_t>> words[3];
        std::vector<uint8_t> capitals;  // of the other words
    } kCases[] = {
        {{{{"book", 3}, {"read", 2}}, {{"novel", 1}}, {{"qux", 4}, {"zzz", 1}}}, {kCapitalInside, kWrittenLower}},
        {{none, none, {{"aaaa", 7}, {"london", 2}, {"paris", 5}}}, {0, 0, kWrittenLower | kCapitalInside}},
        {{none, none, none}, {}},
    };
    for (const auto& test : kCases) {
        std::vector<std::pair<std::string, uint64_t>> words[3] = {test.words[0], test.words[1], test.words[2]};
        Counted counted(42, words);
        for (size_t k = 0; k < test.capitals.size(); ++k) counted.counts.words[kOther][k].capitals = test.capitals[k];
        TextProfile whole = profileOf("t.txt", counted.counts), figures = figuresOf("t.txt", counted.counts);
        EXPECT_EQ(figures.name, "t.txt");
        EXPECT_EQ(figures.bytes, 42u);
        EXPECT_EQ(figures.tokens, whole.tokens);
        EXPECT_EQ(figures.types, whole.types);
        EXPECT_EQ(figures.names.tokens, whole.names.tokens);
        EXPECT_EQ(figures.names.types, whole.names.types);
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(figures.classes[c].tokens, whole.classes[c].tokens) << c;
            EXPECT_EQ(figures.classes[c].types, whole.classes[c].types) << c;
            EXPECT_TRUE(figures.words[c].empty());
        }
        EXPECT_EQ(csvReport({figures}, figures), csvReport({whole}, whole));
    }
}

TEST(TextProfile, ATotalAddsCountsAndCountsASharedWordOnce) {
    TextProfile a = profile("a", 10, {{"book", 3}, {"read", 1}}, {}, {{"qux", 1}});
    TextProfile b = profile("b", 5, {{"apple", 2}, {"book", 1}}, {{"novel", 2}}, {{"quux", 1}, {"qux", 2}});
    TextProfile total;
    addToTotal(total, a);
    addToTotal(total, b);
    EXPECT_EQ(total.bytes, 15u);
    EXPECT_EQ(total.tokens, 13u);
    EXPECT_EQ(total.types, 6u);
    ASSERT_EQ(total.words[kLevel4].size(), 3u);
    EXPECT_EQ(total.words[kLevel4][0].word, "apple");
    EXPECT_EQ(total.words[kLevel4][1].word, "book");
    EXPECT_EQ(total.words[kLevel4][1].count, 4u);
    EXPECT_EQ(total.words[kLevel4][2].word, "read");
    ASSERT_EQ(total.words[kOther].size(), 2u);
    EXPECT_EQ(total.words[kOther][0].word, "quux");
    EXPECT_EQ(total.words[kOther][1].count, 3u);
    // The order of adding makes no difference.
    TextProfile reversed;
    addToTotal(reversed, b);
    addToTotal(reversed, a);
    std::string one, other;
    ASSERT_TRUE(jsonReportText({}, total, "", one));
    ASSERT_TRUE(jsonReportText({}, reversed, "", other));
    EXPECT_EQ(one, other);
}

// A run over many texts adds each text's words to its total and finds the
// headwords once, after the last: the same total, headwords and all, as
// adding text by text and as the merge's total of all at once. An other
// word's headword may stand in another text ("formats" in one, "format" in
// a later one); words new to the total fall before, between and after the
// ones it has.
TEST(TextProfile, ATotalAddedUpTextByTextIsTheSameHowever) {
    std::vector<TextProfile> texts = {
        profile("a", 10, {{"book", 3}, {"read", 1}}, {}, {{"formats", 2}, {"qux", 1}}),
        profile("b", 5, {{"apple", 2}, {"book", 1}, {"zone", 1}}, {{"novel", 2}}, {{"quux", 1}, {"qux", 2}}),
        profile("c", 7, {{"book", 1}}, {{"novel", 1}}, {{"aaa", 1}, {"format", 4}, {"formatting", 1}, {"zzz", 2}}),
        profile("d", 0, {}, {}, {}),
    };
    TextProfile oneByOne, inTwoSteps, atOnce;
    std::vector<const TextProfile*> all;
    for (const TextProfile& t : texts) {
        addToTotal(oneByOne, t);
        addWordsToTotal(inTwoSteps, t);
        all.push_back(&t);
    }
    finishTotal(inTwoSteps);
    ASSERT_TRUE(totalOf(all, atOnce));
    std::string expected, twoSteps, byText;
    ASSERT_TRUE(jsonReportText({}, atOnce, "", expected));
    ASSERT_TRUE(jsonReportText({}, inTwoSteps, "", twoSteps));
    ASSERT_TRUE(jsonReportText({}, oneByOne, "", byText));
    EXPECT_EQ(twoSteps, expected);
    EXPECT_EQ(byText, expected);
    ASSERT_EQ(inTwoSteps.words[kOther].size(), 7u);
    EXPECT_EQ(inTwoSteps.words[kOther][1].word, "format");
    EXPECT_EQ(inTwoSteps.words[kOther][2].word, "formats");
    EXPECT_EQ(inTwoSteps.words[kOther][2].headword, "format");
    EXPECT_EQ(inTwoSteps.words[kOther][3].headword, "format");
    EXPECT_EQ(inTwoSteps.words[kLevel4].size(), 4u);
    EXPECT_EQ(inTwoSteps.words[kLevel4][1].count, 5u);
    EXPECT_EQ(inTwoSteps.tokens, atOnce.tokens);
}

// A profile's words are views of the run's counts: kept, or added to a
// total, they must stand once the counts' bytes are gone. Headwords too:
// a level-6 one is the list's entry, an other one another of the words.
TEST(TextProfile, KeptAndTotalledWordsOutliveTheCounts) {
    auto level6 = std::make_unique<SortedStringList>(wordList({"budget"}));
    std::vector<std::pair<std::string, uint64_t>> words[3] = {
        {{"book", 2}}, {{"budgets", 3}}, {{std::string(70000, 'y'), 1}, {"zorb", 1}, {"zorbing", 4}}};
    TextProfile kept, total, keptTotal;
    {
        Counted counted(9, words);
        counted.counts.level6 = level6.get();
        TextProfile viewed = profileOf("t.txt", counted.counts);
        kept = keptProfile(viewed);
        addToTotal(total, viewed);
        for (auto& store : counted.store)
            for (std::string& w : store) w.assign(w.size(), '#');
    }
    // The list may go too: the kept profile and the total hold their own.
    level6.reset();
    keptTotal = keptProfile(total);
    for (const TextProfile* p : {&kept, &total, &keptTotal}) {
        ASSERT_EQ(p->words[kOther].size(), 3u);
        EXPECT_EQ(p->words[kLevel4][0].word, "book");
        EXPECT_EQ(p->words[kLevel6][0].word, "budgets");
        EXPECT_EQ(p->words[kLevel6][0].headword, "budget");
        EXPECT_EQ(p->words[kOther][0].word, std::string(70000, 'y'));
        EXPECT_EQ(p->words[kOther][2].headword, "zorb");
        // The headword is the view of the other word, not a copy beside it.
        EXPECT_EQ(p->words[kOther][2].headword.data(), p->words[kOther][1].word.data());
    }
}

TEST(TextProfile, CoverageIsRoundedHalfUpAndAbsentWithoutWords) {
    EXPECT_EQ(permille(0, 0), -1);
    EXPECT_EQ(permille(1, 3), 333);
    EXPECT_EQ(permille(2, 3), 667);
    EXPECT_EQ(permille(1, 2000), 1);   // 0.05% rounds up to 0.1
    EXPECT_EQ(permille(1, 2001), 0);
    EXPECT_EQ(permille(7, 7), 1000);
}

TEST(JsonReport, ParsesBackToTheProfile) {
    std::vector<TextProfile> texts = {profile("英文.txt", 9, {{"book", 2}}, {{"novel", 1}}, {}),
                                      profile("b\xff.txt", 3, {}, {}, {{"qux", 1}})};
    TextProfile total;
    for (const TextProfile& t : texts) addToTotal(total, t);
    std::string text;
    ASSERT_TRUE(jsonReportText(texts, total, "0123456789abcdef", text));
    nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_EQ(j["format"], "lexorin-profile");
    EXPECT_EQ(j["version"], 3);
    EXPECT_EQ(j["lists"], "0123456789abcdef");
    ASSERT_EQ(j["texts"].size(), 2u);
    EXPECT_EQ(j["texts"][0]["name"], "英文.txt");
    EXPECT_EQ(j["texts"][1]["name"], "b\xEF\xBF\xBD.txt");  // a byte that is no UTF-8: U+FFFD
    EXPECT_EQ(j["texts"][0]["level4"]["tokens"], 2);
    EXPECT_EQ(j["texts"][0]["words"]["level6"]["novel"], 1);
    EXPECT_EQ(j["texts"][0]["words"]["other"], nlohmann::json::object());
    EXPECT_EQ(j["total"]["tokens"], 4);
    EXPECT_EQ(j["total"]["types"], 3);
    EXPECT_EQ(j["total"]["bytes"], 12);
    EXPECT_EQ(j["total"]["other"]["types"], 1);
    EXPECT_FALSE(j["total"].contains("name"));
}

TEST(JsonReport, OneTextWhoseTotalIsItselfGivesTheSameBytes) {
    std::vector<TextProfile> texts = {profile("a \"b\".txt", 9, {{"book", 2}}, {{"novel", 1}}, {{"q", 1}})};
    TextProfile total;
    addToTotal(total, texts.front());
    std::string itself, apart;
    ASSERT_TRUE(jsonReportText(texts, texts.front(), "0123456789abcdef", itself));
    ASSERT_TRUE(jsonReportText(texts, total, "0123456789abcdef", apart));
    EXPECT_EQ(itself, apart);
    EXPECT_EQ(nlohmann::json::parse(itself)["total"].count("name"), 0u);
}

// The total of many texts at once is the total of adding them one by one,
// for any number of texts, words shared or not, texts without words between.
TEST(TextProfile, TotalOfManyAtOnceIsTheSumOneByOne) {
    std::vector<TextProfile> texts;
    for (uint64_t k = 0; k < 37; ++k) {
        std::vector<std::pair<std::string, uint64_t>> l4, l6, other;
        if (k % 5 != 3) l4 = {{"a", k + 1}, {"book", 2}, {"w" + std::to_string(k % 7), 1}};
        if (k % 3 == 0) l6 = {{"novel", k}, {"z" + std::to_string(k), 1}};
        other = {{"q" + std::to_string(k % 11), 3}};
        texts.push_back(profile("t.txt", k, l4, l6, other));
    }
    for (size_t n : {0, 1, 2, 3, 8, 37}) {
        TextProfile oneByOne, atOnce;
        std::vector<const TextProfile*> some;
        for (size_t k = 0; k < n; ++k) {
            addToTotal(oneByOne, texts[k]);
            some.push_back(&texts[k]);
        }
        ASSERT_TRUE(totalOf(some, atOnce));
        EXPECT_EQ(atOnce.bytes, oneByOne.bytes) << n;
        EXPECT_EQ(atOnce.tokens, oneByOne.tokens) << n;
        EXPECT_EQ(atOnce.types, oneByOne.types) << n;
        for (int c = 0; c < kWordClasses; ++c) {
            ASSERT_EQ(atOnce.words[c].size(), oneByOne.words[c].size()) << n;
            for (size_t w = 0; w < atOnce.words[c].size(); ++w) {
                EXPECT_EQ(atOnce.words[c][w].word, oneByOne.words[c][w].word);
                EXPECT_EQ(atOnce.words[c][w].count, oneByOne.words[c][w].count);
            }
        }
    }
}

// Names, acronyms and abbreviations are known words listed apart; what the
// reading left out and the other characters add up over texts as the words
// do, the same whichever way the total is made. A text that writes a word
// as a plain word vetoes its name or acronym; an abbreviation stays one.
TEST(TextProfile, ATotalAddsWhatWasLeftOutAndKeepsTheWordsApart) {
    auto text = [](const std::string& name, std::vector<WordCount> other, uint64_t url, uint64_t letters,
                   uint64_t chinese) {
        std::vector<WordCount> words[kWordClasses] = {{{"book", 6}}, {}, std::move(other)};
        TextProfile p = profileOfWords(name, 10, words);
        p.skipped[kSkippedUrl] = url;
        p.skipped[kSkippedLetter] = letters;
        p.otherCharacters = chinese;
        return keptProfile(p);
    };
    auto word = [](std::string_view w, uint64_t count, int kind, std::string_view written) {
        WordCount c{w, count};
        c.name = kind == 1;
        c.acronym = kind == 2;
        c.abbreviation = kind == 3;
        c.written = written;
        return c;
    };
    std::vector<TextProfile> texts = {
        text("a", {word("debian", 1, 1, "Debian"), word("gnu", 2, 2, "GNU"), word("mr", 1, 3, "Mr")}, 3, 1, 0),
        text("b", {word("debian", 4, 1, "Debian"), word("gnu", 1, 0, ""), word("mr", 2, 0, "")}, 0, 2, 500),
        text("c", {word("debian", 9, 1, "Debian"), word("qux", 1, 0, ""), word("usa", 1, 1, "Usa")}, 7, 0, 1),
        // qux: written by a later text than the first that has it; usa: two
        // forms, the first in byte order kept whatever the order of the texts.
        text("d", {word("qux", 1, 0, "Qux"), word("usa", 2, 2, "USA")}, 0, 0, 0),
    };
    const TextProfile& a = texts[0];
    EXPECT_EQ(a.names.tokens, 1u);
    EXPECT_EQ(a.acronyms.tokens, 2u);
    EXPECT_EQ(a.abbreviations.tokens, 1u);
    EXPECT_EQ(a.abbreviations.types, 1u);
    EXPECT_EQ(knownPermille(a), 1000);  // 6 book, 1 Debian, 2 GNU, 1 Mr
    EXPECT_EQ(knownPermille(texts[1]), 769);  // 10 of 13: gnu and mr of b are plain words

    TextProfile oneByOne, inTwoSteps, atOnce, backwards, backwardsAtOnce;
    std::vector<const TextProfile*> all, allBackwards;
    for (const TextProfile& t : texts) {
        addToTotal(oneByOne, t);
        addWordsToTotal(inTwoSteps, t);
        all.push_back(&t);
    }
    for (size_t k = texts.size(); k-- > 0;) {
        addToTotal(backwards, texts[k]);
        allBackwards.push_back(&texts[k]);
    }
    finishTotal(inTwoSteps);
    ASSERT_TRUE(totalOf(all, atOnce));
    ASSERT_TRUE(totalOf(allBackwards, backwardsAtOnce));
    for (const TextProfile* total : {&oneByOne, &inTwoSteps, &atOnce, &backwards, &backwardsAtOnce}) {
        EXPECT_EQ(total->skipped[kSkippedUrl], 10u);
        EXPECT_EQ(total->skipped[kSkippedLetter], 3u);
        EXPECT_EQ(total->skipped[kSkippedEmail], 0u);
        EXPECT_EQ(total->otherCharacters, 501u);
        const std::vector<WordCount>& other = total->words[kOther];
        ASSERT_EQ(other.size(), 5u);
        // debian: a name of each, written as they write it.
        EXPECT_TRUE(other[0].name);
        EXPECT_EQ(other[0].written, "Debian");
        // gnu: b writes it as a word; mr: an abbreviation still.
        EXPECT_FALSE(other[1].acronym);
        EXPECT_EQ(other[1].written, "GNU");
        EXPECT_TRUE(other[2].abbreviation);
        EXPECT_EQ(other[3].written, "Qux");
        // usa: a name of one text and an acronym of the other is neither.
        EXPECT_FALSE(other[4].name);
        EXPECT_FALSE(other[4].acronym);
        EXPECT_EQ(other[4].written, "USA");
        EXPECT_EQ(total->names.tokens, 14u);
        EXPECT_EQ(total->acronyms.tokens, 0u);
        EXPECT_EQ(total->abbreviations.tokens, 3u);
        EXPECT_EQ(total->abbreviations.types, 1u);
    }
    // The figures of one text left out of a sum that does not fit.
    TextProfile huge = texts[0];
    huge.skipped[kSkippedCode] = UINT64_MAX;
    std::vector<const TextProfile*> overflowing = {&huge, &texts[0]};
    texts[0].skipped[kSkippedCode] = 1;
    TextProfile none;
    EXPECT_FALSE(totalOf(overflowing, none));
}

TEST(CsvReport, OneRowPerTextAndTheTotalLast) {
    std::vector<TextProfile> texts = {profile("a, \"b\".txt", 9, {{"book", 2}}, {{"novel", 1}}, {{"q", 1}}),
                                      profile("empty.txt", 0, {}, {}, {})};
    TextProfile total;
    for (const TextProfile& t : texts) addToTotal(total, t);
    EXPECT_EQ(csvReport(texts, total),
              "\xEF\xBB\xBF"
              "name,bytes,tokens,types,level4_tokens,level4_types,level6_tokens,level6_types,other_tokens,"
              "other_types,names_tokens,names_types,level4_coverage,known_coverage,acronyms_tokens,acronyms_types,"
              "abbreviations_tokens,abbreviations_types,skipped_url,skipped_email,skipped_code,skipped_number,"
              "skipped_letter,other_characters,verdict\r\n"
              "\"a, \"\"b\"\".txt\",9,4,3,2,1,1,1,1,1,0,0,50.0,75.0,0,0,0,0,0,0,0,0,0,0,太短\r\n"
              "empty.txt,0,0,0,0,0,0,0,0,0,0,0,,,0,0,0,0,0,0,0,0,0,0,没有单词\r\n"
              "total,9,4,3,2,1,1,1,1,1,0,0,50.0,75.0,0,0,0,0,0,0,0,0,0,0,太短\r\n");
}

// What version 3 adds: the acronyms and abbreviations (parts of the other
// words, as the names), what was left out by kind, the other characters,
// and the band, in the words of the pages.
TEST(CsvReport, TheWordsApartWhatWasLeftOutAndTheBand) {
    std::vector<WordCount> words[kWordClasses] = {{{"book", 150}}, {{"novel", 2}}, {{"gnu", 3}, {"mr", 2}, {"zzz", 3}}};
    words[kOther][0].acronym = true;
    words[kOther][1].abbreviation = true;
    TextProfile p = profileOfWords("t.txt", 900, words);
    p.skipped[kSkippedUrl] = 12;
    p.skipped[kSkippedLetter] = 8;
    p.otherCharacters = 400;
    std::string csv = csvReport({p}, p);
    // 157 of 160 known: 98.1%, for those 160 words of a text mostly of other writing.
    EXPECT_EQ(csv.substr(csv.find('\n') + 1),
              "t.txt,900,160,5,150,1,2,1,8,3,0,0,93.8,98.1,3,1,2,1,12,0,0,0,8,400,达到 98%\r\n"
              "total,900,160,5,150,1,2,1,8,3,0,0,93.8,98.1,3,1,2,1,12,0,0,0,8,400,达到 98%\r\n");
}

}  // namespace
