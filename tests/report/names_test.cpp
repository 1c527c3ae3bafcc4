// The report's names and headwords: what the pass noted of each other word
// decides whether it is a name; level-6 words go under the list entry that
// matched, other words under a base form found among them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "report/csv_report.h"
#include "report/graded_words.h"
#include "report/headwords.h"
#include "tests/report/json_text.h"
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

// Counts as the pass would hand them over, with how each other word was
// written: views of the words given, which must outlive them.
TextCounts countsOf(const std::vector<std::string>& level4, const std::vector<std::string>& level6,
                    const std::vector<Word>& other, const SortedStringList* level6List = nullptr) {
    TextCounts counts;
    counts.level6 = level6List;
    for (const std::string& w : level4) counts.words[kLevel4].push_back({w.data(), w.size(), 1});
    for (const std::string& w : level6) counts.words[kLevel6].push_back({w.data(), w.size(), 1});
    for (const Word& w : other) counts.words[kOther].push_back({w.word.data(), w.word.size(), w.count, w.capitals});
    return counts;
}

// A profile of such counts. Kept: the words given are gone once the call is.
TextProfile profileOf(const std::vector<std::string>& level4, const std::vector<std::string>& level6,
                      const std::vector<Word>& other, const SortedStringList* level6List = nullptr) {
    return keptProfile(profileOf("t.txt", countsOf(level4, level6, other, level6List)));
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
    ASSERT_TRUE(jsonReportText({p}, p, "0", text));
    nlohmann::json j = nlohmann::json::parse(text);
    for (const nlohmann::json& figures : {j["texts"][0], j["total"]}) {
        EXPECT_EQ(figures["names"], (nlohmann::json{{"tokens", 6}, {"types", 2}}));
        EXPECT_EQ(figures["words"]["names"], (nlohmann::json{{"margaret", 4}, {"zed", 2}}));
        EXPECT_EQ(figures["other"], (nlohmann::json{{"tokens", 9}, {"types", 4}}));
        EXPECT_EQ(figures["words"]["other"].size(), 4u);
    }
    std::string csv = csvReport({p}, p);
    EXPECT_EQ(csv.substr(csv.find('\n') + 1), "t.txt,0,12,7,2,2,1,1,9,4,6,2,16.7,75.0,0,0,0,0,0,0,0,0,0,0,太短\r\n"
                                         "total,0,12,7,2,2,1,1,9,4,6,2,16.7,75.0,0,0,0,0,0,0,0,0,0,0,太短\r\n");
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
    // The same as places among them, as the run's counts are asked.
    std::vector<WordView> views;
    for (const WordCount& w : other) views.push_back({w.word.data(), w.word.size(), w.count});
    std::vector<std::string> byPlace;
    for (uint32_t place : otherHeadwordPlaces(views)) byPlace.emplace_back(other[place].word);
    EXPECT_EQ(byPlace, headwords);
    // "blog" is not there: each form stands for itself but where one is the
    // base form of another (bloggers: blogger); zorbing, zorbly, zorbs: zorb.
    EXPECT_EQ(headwords, (std::vector<std::string>{"blogged", "blogger", "blogger", "blogging", "blogs", "zorb",
                                                   "zorb", "zorb", "zorb"}));
}

// The words to teach: each headword with its forms and all their tokens,
// the most frequent first; names are not taught. The same made of a profile
// as of the run's counts, whose headwords are places among them.
TEST(Headwords, TheWordsToTeachAreHeadwordsWithTheirForms) {
    SortedStringList level6 = wordList({"budget"});
    std::vector<std::string> level4Words = {"a"}, level6Words = {"budget", "budgets"};
    std::vector<Word> otherWords = {{"format", 20, kWrittenLower}, {"formats", 9, kWrittenLower},
                                    {"formatted", 5, kWrittenLower}, {"formatting", 3, kWrittenLower},
                                    {"margaret", 50, kCapitalInside}, {"quark", 40, kWrittenLower},
                                    {"zed", 37, kWrittenLower}};
    TextCounts counts = countsOf(level4Words, level6Words, otherWords, &level6);
    TextProfile profile = profileOf("t.txt", counts);
    ProfileWords ofProfile(profile);
    CountedWords ofCounts(counts);
    for (const GradedWords* graded : {static_cast<const GradedWords*>(&ofProfile), static_cast<const GradedWords*>(&ofCounts)}) {
        WordsToTeach teach = wordsToTeach(*graded, level6);  // the forms lie in it
        const std::vector<TaughtWord>& taught = teach.words;
        std::vector<std::string> headwords;
        std::vector<uint64_t> totals;
        for (const TaughtWord& t : taught) {
            headwords.emplace_back(teach.headword(t));
            totals.push_back(t.count);
        }
        EXPECT_EQ(headwords, (std::vector<std::string>{"quark", "format", "zed", "budget"}));
        EXPECT_EQ(totals, (std::vector<uint64_t>{40, 37, 37, 2}));
        std::vector<std::string> forms;
        std::vector<uint64_t> formCounts;
        for (size_t k = 0; k < taught[1].size; ++k) {
            forms.emplace_back(teach.form(taught[1], k));
            formCounts.push_back(teach.formCount(taught[1], k));
        }
        EXPECT_EQ(forms, (std::vector<std::string>{"format", "formats", "formatted", "formatting"}));
        EXPECT_EQ(formCounts, (std::vector<uint64_t>{20, 9, 5, 3}));
        EXPECT_EQ(taught[3].size, 2u);
        EXPECT_EQ(teach.wordClass(taught[3]), kLevel6);
        EXPECT_EQ(teach.wordClass(taught[0]), kOther);
    }
}

// Many words, with chains of base forms, names, equal counts and level-6
// forms: the words to teach made of the counts are the profile's, line for
// line, as are the headword places and the names.
TEST(Headwords, OfTheCountsTheyAreThoseOfTheProfile) {
    SortedStringList level6 = wordList({"budget", "format", "zone"});
    std::vector<std::string> level4Words, level6Words = {"budget", "budgeted", "budgets", "format", "formats", "zone", "zoned"};
    std::vector<Word> otherWords;
    const char* stems[] = {"blog", "crank", "dwell", "frob", "glim", "margaret", "plonk", "quib", "zorb"};
    const char* endings[] = {"", "s", "ed", "ing", "er", "ers", "ly"};
    uint8_t ways[] = {kWrittenLower, kCapitalInside, 0};
    int n = 0;
    for (const char* stem : stems)
        for (const char* ending : endings) {
            ++n;
            if (n % 5 == 0) continue;  // not every form stands in the text
            otherWords.push_back({std::string(stem) + ending, static_cast<uint64_t>(n % 4 + 1), ways[n % 3]});
        }
    std::sort(otherWords.begin(), otherWords.end(), [](const Word& a, const Word& b) { return a.word < b.word; });
    TextCounts counts = countsOf(level4Words, level6Words, otherWords, &level6);
    TextProfile profile = profileOf("t.txt", counts);
    ProfileWords ofProfile(profile);
    CountedWords ofCounts(counts);
    bool names = false;
    for (size_t k = 0; k < otherWords.size(); ++k) {
        EXPECT_EQ(ofCounts.otherHeadword(k), ofProfile.otherHeadword(k)) << otherWords[k].word;
        EXPECT_EQ(ofCounts.name(k), ofProfile.name(k)) << otherWords[k].word;
        names = names || ofCounts.name(k);
    }
    EXPECT_TRUE(names);
    for (WordsFormat format : {WordsFormat::kCsv, WordsFormat::kTsv, WordsFormat::kHtml}) {
        std::string fromProfile, fromCounts;
        writeWordsFile(lessonOf(ofProfile, level6, nullptr), format, "t.txt", [&](const char* b, size_t size) { fromProfile.append(b, size); });
        writeWordsFile(lessonOf(ofCounts, level6, nullptr), format, "t.txt", [&](const char* b, size_t size) { fromCounts.append(b, size); });
        EXPECT_EQ(fromCounts, fromProfile);
        // A headword of forms.
        EXPECT_NE(fromProfile.find(format == WordsFormat::kHtml ? ">blog<" : "\nblog"), std::string::npos) << fromProfile;
    }
}

TEST(Headwords, TheJsonCarriesEachWordsHeadword) {
    SortedStringList level6 = wordList({"budget"});
    TextProfile p = profileOf({"a"}, {"budgets"}, {{"zorb", 1, kWrittenLower}, {"zorbs", 2, kWrittenLower}}, &level6);
    std::string text;
    ASSERT_TRUE(jsonReportText({p}, p, "0", text));
    nlohmann::json j = nlohmann::json::parse(text);
    for (const nlohmann::json& figures : {j["texts"][0], j["total"]})
        EXPECT_EQ(figures["headwords"], (nlohmann::json{{"level6", {{"budgets", "budget"}}},
                                                        {"other", {{"zorbs", "zorb"}}}}));  // zorb is its own
}

}  // namespace
