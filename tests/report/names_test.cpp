// The report's names and headwords: what the pass noted of each other word
// decides whether it is a name; level-6 words go under the list entry that
// matched, other words under a base form found among them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "report/csv_report.h"
#include "report/headwords.h"
#include "report/json_report.h"
#include "report/names.h"
#include "report/proper_names.h"
#include "report/words_file.h"
#include "report/text_profile.h"
#include "tests/grading/grading_fixture.h"

namespace {

struct Word {
    std::string word;
    uint64_t count;
    uint8_t capitals;
};

// A profile as the pass would hand it over, with how each other word was written.
TextProfile profileOf(const std::vector<std::string>& level4, const std::vector<std::string>& level6,
                      const std::vector<Word>& other, const SortedStringList* level6List = nullptr) {
    TextCounts counts;
    counts.level6 = level6List;
    for (const std::string& w : level4) counts.words[kLevel4].push_back({w.data(), w.size(), 1});
    for (const std::string& w : level6) counts.words[kLevel6].push_back({w.data(), w.size(), 1});
    for (const Word& w : other) counts.words[kOther].push_back({w.word.data(), w.word.size(), w.count, w.capitals});
    // Kept: the words given are gone once the call is.
    return keptProfile(profileOf("t.txt", counts));
}

std::vector<std::string> namesIn(const TextProfile& p) {
    std::vector<std::string> names;
    for (const WordCount& w : p.words[kOther])
        if (w.name) names.emplace_back(w.word);
    return names;
}

TEST(Names, TheRuleOnHowTheWordWasWritten) {
    ASSERT_TRUE(isProperName("margaret"));
    ASSERT_FALSE(isProperName("meticulous"));
    ASSERT_FALSE(isProperName("zorbly"));
    struct Case {
        const char* name;
        const char* word;
        uint8_t capitals;
        bool isName;
    };
    const Case cases[] = {
        {"capitalised inside a sentence", "zorbly", kCapitalInside, true},
        {"only at sentence starts", "meticulous", 0, false},
        {"only at sentence starts, in the names list", "margaret", 0, true},
        {"in both cases", "zorbly", kCapitalInside | kWrittenLower, false},
        {"in both cases, in the names list", "margaret", kCapitalInside | kWrittenLower, false},
        {"in lower case only, in the names list", "margaret", kWrittenLower, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isName(c.word, c.capitals), c.isName);
    }
}

TEST(Names, CountAsKnownAndStayAPartOfTheOtherWords) {
    TextProfile p = profileOf({"a", "b"}, {"c"}, {{"margaret", 4, kCapitalInside}, {"meticulous", 1, 0},
                                                  {"zorbly", 2, kWrittenLower}, {"zed", 2, kCapitalInside}});
    EXPECT_EQ(namesIn(p), (std::vector<std::string>{"margaret", "zed"}));
    EXPECT_EQ(p.classes[kOther].tokens, 9u);
    EXPECT_EQ(p.classes[kOther].types, 4u);
    EXPECT_EQ(p.names.tokens, 6u);
    EXPECT_EQ(p.names.types, 2u);
    EXPECT_EQ(p.tokens, 12u);
    EXPECT_EQ(knownPermille(p), 750);  // 3 listed and 6 names of 12
    EXPECT_EQ(pageFigures(p, kPageOther).tokens, 3u);
    EXPECT_EQ(pageFigures(p, kPageOther).types, 2u);

    std::string text;
    ASSERT_TRUE(jsonReport({p}, p, "0", text));
    nlohmann::json j = nlohmann::json::parse(text);
    for (const nlohmann::json& figures : {j["texts"][0], j["total"]}) {
        EXPECT_EQ(figures["names"], (nlohmann::json{{"tokens", 6}, {"types", 2}}));
        EXPECT_EQ(figures["words"]["names"], (nlohmann::json{{"margaret", 4}, {"zed", 2}}));
        EXPECT_EQ(figures["other"], (nlohmann::json{{"tokens", 9}, {"types", 4}}));
        EXPECT_EQ(figures["words"]["other"].size(), 4u);
    }
    std::string csv = csvReport({p}, p);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1), "t.txt,0,12,7,2,2,1,1,9,4,6,2,16.7,75.0\r\ntotal,0,12,7,2,2,1,1,9,4,6,2,16.7,75.0\r\n");
}

// A word is a name of a total when it is one in each text it stands in.
TEST(Names, OfATotalAreNamesInEveryTextTheyStandIn) {
    TextProfile a = profileOf({}, {}, {{"margaret", 1, kCapitalInside}, {"willow", 1, kCapitalInside}});
    TextProfile b = profileOf({}, {}, {{"willow", 2, kWrittenLower}, {"zed", 1, kCapitalInside}});
    for (bool reversed : {false, true}) {
        TextProfile total;
        addToTotal(total, reversed ? b : a);
        addToTotal(total, reversed ? a : b);
        EXPECT_EQ(namesIn(total), (std::vector<std::string>{"margaret", "zed"}));
        EXPECT_EQ(total.names.tokens, 2u);
    }
}

TEST(Headwords, LevelSixWordsGoUnderTheListEntryThatMatched) {
    SortedStringList level6 = wordList({"budget", "criteria", "format"});
    struct Case {
        const char* word;
        const char* headword;
    };
    const Case cases[] = {{"budget", "budget"}, {"budgets", "budget"}, {"formatted", "format"},
                          {"formatting", "format"}, {"criteria", "criteria"}, {"zorbly", "zorbly"}};
    for (const Case& c : cases) EXPECT_EQ(level6Headword(c.word, level6), c.headword) << c.word;
}

TEST(Headwords, OtherWordsGoUnderABaseFormFoundAmongThem) {
    std::vector<WordCount> other = {{"blogged", 1},  {"blogger", 1}, {"bloggers", 2}, {"blogging", 1},
                                    {"blogs", 3},    {"zorb", 1},    {"zorbing", 2}, {"zorbly", 1},
                                    {"zorbs", 1}};
    findOtherHeadwords(other);
    std::vector<std::string> headwords;
    for (const WordCount& w : other) headwords.emplace_back(w.headword);
    // "blog" is not there: each form stands for itself but where one is the
    // base form of another (bloggers: blogger); zorbing, zorbly, zorbs: zorb.
    EXPECT_EQ(headwords, (std::vector<std::string>{"blogged", "blogger", "blogger", "blogging", "blogs", "zorb",
                                                   "zorb", "zorb", "zorb"}));
}

// The words to teach: each headword with its forms and all their tokens,
// the most frequent first; names are not taught.
TEST(Headwords, TheWordsToTeachAreHeadwordsWithTheirForms) {
    SortedStringList level6 = wordList({"budget"});
    TextProfile p = profileOf({"a"}, {"budget", "budgets"},
                              {{"format", 20, kWrittenLower}, {"formats", 9, kWrittenLower},
                               {"formatted", 5, kWrittenLower}, {"formatting", 3, kWrittenLower},
                               {"margaret", 50, kCapitalInside}, {"quark", 40, kWrittenLower},
                               {"zed", 37, kWrittenLower}},
                              &level6);
    WordsToTeach teach = wordsToTeach(p, level6);  // the forms lie in it
    const std::vector<TaughtWord>& taught = teach.words;
    std::vector<std::string> headwords;
    std::vector<uint64_t> counts;
    for (const TaughtWord& t : taught) {
        headwords.emplace_back(t.headword);
        counts.push_back(t.count);
    }
    EXPECT_EQ(headwords, (std::vector<std::string>{"quark", "format", "zed", "budget"}));
    EXPECT_EQ(counts, (std::vector<uint64_t>{40, 37, 37, 2}));
    std::vector<std::string> forms;
    for (const WordCount* f : taught[1].forms) forms.emplace_back(f->word);
    EXPECT_EQ(forms, (std::vector<std::string>{"format", "formats", "formatted", "formatting"}));
    EXPECT_EQ(taught[3].forms.size(), 2u);
    EXPECT_EQ(taught[3].wordClass, kLevel6);
}

TEST(Headwords, TheJsonCarriesEachWordsHeadword) {
    SortedStringList level6 = wordList({"budget"});
    TextProfile p = profileOf({"a"}, {"budgets"}, {{"zorb", 1, kWrittenLower}, {"zorbs", 2, kWrittenLower}}, &level6);
    std::string text;
    ASSERT_TRUE(jsonReport({p}, p, "0", text));
    nlohmann::json j = nlohmann::json::parse(text);
    for (const nlohmann::json& figures : {j["texts"][0], j["total"]})
        EXPECT_EQ(figures["headwords"], (nlohmann::json{{"level6", {{"budgets", "budget"}}},
                                                        {"other", {{"zorbs", "zorb"}}}}));  // zorb is its own
}

}  // namespace
