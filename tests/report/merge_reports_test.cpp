// JSON reports read back and merged: the merge of the reports of parts is the
// report of the whole, and a report that is not one, or was graded against
// other word lists, is refused.
#include "report/merge_reports.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "report/headwords.h"
#include "tests/report/json_text.h"
#include "report/lists_version.h"
#include "tests/grading/grading_fixture.h"

namespace {

using nlohmann::json;

TextProfile profile(const std::string& name, uint64_t bytes, std::vector<WordCount> l4, std::vector<WordCount> l6,
                    std::vector<WordCount> other) {
    std::vector<WordCount> words[kWordClasses] = {l4, l6, other};
    return profileOfWords(name, bytes, words);
}

// An other word that is a name, an acronym or an abbreviation, written so.
WordCount apart(std::string_view word, uint64_t count, bool WordCount::*flag, std::string_view written) {
    WordCount w{word, count};
    w.*flag = true;
    w.written = written;
    return w;
}

std::vector<TextProfile> someTexts() {
    // Willow is a name in one text and not in the other: no name of the total.
    // GNU an acronym of both; Mr an abbreviation of one, a plain word of the
    // other; qux an acronym of the one text that has it.
    std::vector<TextProfile> texts = {
        profile("a.txt", 30, {{"book", 3}, {"read", 1}}, {{"novel", 2, "novel"}},
                {apart("gnu", 2, &WordCount::acronym, "GNU"), apart("mr", 1, &WordCount::abbreviation, "Mr"),
                 apart("willow", 1, &WordCount::name, "Willow"), {"zed", 1, "", true}, {"zzz", 1}}),
        profile("英文.txt", 12, {{"book", 1}}, {},
                {apart("gnu", 1, &WordCount::acronym, "GNU"), {"mr", 1}, apart("qux", 4, &WordCount::acronym, "QUX"),
                 {"willow", 2}, apart("zed", 3, &WordCount::name, "Zed"), {"zzz", 2}}),
        profile("a.txt", 0, {}, {}, {}),
        profile("b\xff.txt", 7, {{"the", 9}}, {{"abandon", 1}}, {})};
    texts[0].skipped[kSkippedCode] = 3;
    texts[0].skipped[kSkippedLetter] = 1;
    texts[1].skipped[kSkippedUrl] = 2;
    texts[1].skipped[kSkippedEmail] = 1;
    texts[1].otherCharacters = 40;
    texts[3].skipped[kSkippedNumber] = 5;
    texts[3].otherCharacters = 7;
    return texts;
}

std::string reportOf(const std::vector<TextProfile>& texts, const std::string& lists) {
    TextProfile total;
    for (const TextProfile& t : texts) addToTotal(total, t);
    std::string text;
    EXPECT_TRUE(jsonReportText(texts, total, lists, text));
    return text;
}

std::string merged(const std::vector<std::string>& parts) {
    std::vector<ReadReport> reports(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(readJsonReport(parts[i], reports[i]), ReadResult::kRead) << i;
    MergedReport merged;
    size_t refused = 99;
    EXPECT_EQ(mergeReports(reports, "00ff", merged, refused), MergeResult::kMerged);
    std::string text;
    EXPECT_TRUE(jsonReportText(merged.texts, merged.total, "00ff", text, merged.failed));
    return text;
}

TEST(MergeReports, PartsMergeIntoTheWholeByteForByte) {
    std::vector<TextProfile> texts = someTexts();
    std::string whole = reportOf(texts, "00ff");
    for (size_t cut = 0; cut <= texts.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::vector<TextProfile> first(texts.begin(), texts.begin() + cut), second(texts.begin() + cut, texts.end());
        EXPECT_EQ(merged({reportOf(first, "00ff"), reportOf(second, "00ff")}), whole);
    }
    // One text a report, and a merge of merges.
    std::vector<std::string> singles;
    for (const TextProfile& t : texts) singles.push_back(reportOf({t}, "00ff"));
    EXPECT_EQ(merged(singles), whole);
    EXPECT_EQ(merged({merged({singles[0], singles[1]}), merged({singles[2], singles[3]})}), whole);
    // Read back alone, a report gives itself.
    EXPECT_EQ(merged({whole}), whole);
}

// Reports graded against other lists than this build's do not add up with
// what it grades: refused, even when they all agree, even alone.
TEST(MergeReports, OtherListsThanThisBuildsAreRefused) {
    std::vector<TextProfile> texts = someTexts();
    struct Case {
        std::vector<const char*> lists;
        size_t refused;
    } cases[] = {{{"aaaa", "aaaa", "bbbb"}, 2}, {{"aaaa", "bbbb", "bbbb"}, 1}, {{"bbbb", "bbbb"}, 0}, {{"bbbb"}, 0}};
    for (const Case& c : cases) {
        std::vector<ReadReport> reports(c.lists.size());
        for (size_t r = 0; r < c.lists.size(); ++r)
            ASSERT_EQ(readJsonReport(reportOf({texts[r]}, c.lists[r]), reports[r]), ReadResult::kRead);
        MergedReport merged;
        size_t refused = 99;
        EXPECT_EQ(mergeReports(reports, "aaaa", merged, refused), MergeResult::kOtherLists) << c.lists.size();
        EXPECT_EQ(refused, c.refused);
    }
}

// Sums that do not fit in 64 bits would wrap round to small numbers that
// look right: they are refused, within one report and across reports.
TEST(MergeReports, SumsBeyond64BitsAreRefused) {
    const uint64_t kHalf = uint64_t(1) << 63;
    std::string big = reportOf({profile("a.txt", 1, {{"book", kHalf}}, {}, {})}, "00ff");
    std::vector<ReadReport> reports(2);
    ASSERT_EQ(readJsonReport(big, reports[0]), ReadResult::kRead);
    ASSERT_EQ(readJsonReport(big, reports[1]), ReadResult::kRead);
    MergedReport merged;
    size_t refused = 0;
    EXPECT_EQ(mergeReports(reports, "00ff", merged, refused), MergeResult::kTooLarge);
    // Bytes too, and two words of one text whose tokens add up past 2^64.
    std::string bytes = reportOf({profile("a.txt", kHalf, {{"book", 1}}, {}, {})}, "00ff");
    ASSERT_EQ(readJsonReport(bytes, reports[0]), ReadResult::kRead);
    ASSERT_EQ(readJsonReport(bytes, reports[1]), ReadResult::kRead);
    EXPECT_EQ(mergeReports(reports, "00ff", merged, refused), MergeResult::kTooLarge);
    json spoiled = json::parse(big);
    spoiled["texts"][0]["words"]["level4"]["read"] = kHalf;
    ReadReport read;
    EXPECT_EQ(readJsonReport(spoiled.dump(), read), ReadResult::kTooLarge);
    // Within 64 bits all is well.
    std::string most = reportOf({profile("a.txt", 1, {{"book", kHalf - 1}}, {}, {})}, "00ff");
    ASSERT_EQ(readJsonReport(most, reports[0]), ReadResult::kRead);
    ASSERT_EQ(readJsonReport(big, reports[1]), ReadResult::kRead);
    ASSERT_EQ(mergeReports(reports, "00ff", merged, refused), MergeResult::kMerged);
    EXPECT_EQ(merged.total.tokens, ~uint64_t(0));
}

// No report is nested deeper than its words' counts; a deeper file is
// refused as soon as the parse reaches the first level too deep.
TEST(MergeReports, NestingDeeperThanTheFormatIsRefused) {
    ReadReport read;
    std::string good = reportOf(someTexts(), "00ff");
    ASSERT_EQ(readJsonReport(good, read), ReadResult::kRead);
    json spoiled = json::parse(good);
    spoiled["texts"][0]["words"]["level4"]["book"] = json::array({1});
    EXPECT_EQ(readJsonReport(spoiled.dump(), read), ReadResult::kNotAReport);
    spoiled = json::parse(good);
    spoiled["extra"] = json::array({json::array({json::array({json::array({json::array()})})})});
    EXPECT_EQ(readJsonReport(spoiled.dump(), read), ReadResult::kNotAReport);
    // A later version may add a field, no deeper than the words.
    spoiled = json::parse(good);
    spoiled["extra"] = json::array({json::array({json::array({json::array()})})});
    EXPECT_EQ(readJsonReport(spoiled.dump(), read), ReadResult::kRead);
    EXPECT_EQ(readJsonReport(std::string(1 << 20, '['), read), ReadResult::kNotAReport);
    // Even where the deep part is a member given twice, the later one whole.
    std::string twice = good;
    size_t texts = twice.find("\"texts\":[{");
    ASSERT_NE(texts, std::string::npos);
    twice.insert(texts + 10, "\"words\":{\"other\":{\"zer\":{\"a\":1}}},");
    ASSERT_TRUE(json::accept(twice));
    EXPECT_EQ(json::parse(twice), json::parse(good));
    EXPECT_EQ(readJsonReport(twice, read), ReadResult::kNotAReport);
}

// The texts that a run could not grade are named in its report, and a merge
// keeps them in the order of the reports.
TEST(MergeReports, FailedTextsAreKeptInOrder) {
    std::vector<TextProfile> texts = someTexts();
    std::vector<FailedText> first = {{"x.txt", "x.txt", "无法打开输入文件。"}, {"y\"\n.txt", "", "r"}};
    std::vector<FailedText> second = {{"z.txt", "", "无法写入输出文件。"}};
    std::string a, b, whole;
    TextProfile total;
    addToTotal(total, texts[0]);
    ASSERT_TRUE(jsonReportText({texts[0]}, total, "00ff", a, first));
    TextProfile secondTotal;
    addToTotal(secondTotal, texts[1]);
    ASSERT_TRUE(jsonReportText({texts[1]}, secondTotal, "00ff", b, second));
    addToTotal(total, texts[1]);
    std::vector<FailedText> all = first;
    all.insert(all.end(), second.begin(), second.end());
    ASSERT_TRUE(jsonReportText({texts[0], texts[1]}, total, "00ff", whole, all));
    EXPECT_EQ(json::parse(whole)["failed"],
              json::parse(R"([{"name":"x.txt","reason":"无法打开输入文件。"},{"name":"y\"\n.txt","reason":"r"},)"
                          R"({"name":"z.txt","reason":"无法写入输出文件。"}])"));
    EXPECT_EQ(merged({a, b}), whole);
    // A report of texts that all were graded has no "failed" at all.
    EXPECT_EQ(json::parse(reportOf(texts, "00ff")).count("failed"), 0u);
}

TEST(MergeReports, WhatIsNoReportOfThisKindIsRefused) {
    json good = json::parse(reportOf(someTexts(), "00ff"));
    ReadReport read;
    ASSERT_EQ(readJsonReport(good.dump(), read), ReadResult::kRead);
    EXPECT_EQ(read.lists, "00ff");
    ASSERT_EQ(read.texts.size(), 4u);
    EXPECT_EQ(read.texts[1].name, "英文.txt");
    EXPECT_EQ(read.texts[0].classes[kLevel4].tokens, 4u);

    struct Case {
        const char* name;
        void (*spoil)(json&);
    } cases[] = {
        {"another format", [](json& j) { j["format"] = "other-profile"; }},
        {"a version that is no number", [](json& j) { j["version"] = "2"; }},
        {"no names", [](json& j) { j["texts"][0]["words"].erase("names"); }},
        {"a name that is no other word", [](json& j) { j["texts"][0]["words"]["names"]["book"] = 3; }},
        {"a name of another count", [](json& j) { j["texts"][0]["words"]["names"]["zed"] = 2; }},
        {"names' figures that do not follow", [](json& j) { j["texts"][0]["names"]["tokens"] = 1; }},
        {"no headwords", [](json& j) { j["texts"][0].erase("headwords"); }},
        {"a headword of no such word", [](json& j) { j["texts"][0]["headwords"]["other"]["book"] = "bo"; }},
        {"a headword that is no text", [](json& j) { j["texts"][0]["headwords"]["level6"]["novel"] = 1; }},
        {"a total whose names are not the texts'", [](json& j) { j["total"]["words"]["names"]["willow"] = 3; }},
        {"no lists", [](json& j) { j.erase("lists"); }},
        {"no texts", [](json& j) { j.erase("texts"); }},
        {"a text without words", [](json& j) { j["texts"][0].erase("words"); }},
        {"a count that is no count", [](json& j) { j["texts"][0]["words"]["level4"]["book"] = -3; }},
        {"tokens that do not follow from the words", [](json& j) { j["texts"][0]["tokens"] = 5; }},
        {"class types that do not follow", [](json& j) { j["texts"][1]["other"]["types"] = 1; }},
        {"a total that is not the sum", [](json& j) { j["total"]["words"]["other"]["qux"] = 5; }},
        {"a total of other bytes", [](json& j) { j["total"]["bytes"] = 1; }},
        {"a name that is no text", [](json& j) { j["texts"][2]["name"] = 7; }},
        {"an array for the report", [](json& j) { j = json::array({j}); }},
        {"failed texts that are no list", [](json& j) { j["failed"] = "x.txt"; }},
        {"a failed text without a reason", [](json& j) { j["failed"] = json::array({{{"name", "x.txt"}}}); }},
        // What version 3 adds: each part there, and following from the words.
        {"no acronyms", [](json& j) { j["texts"][0].erase("acronyms"); }},
        {"no abbreviations' words", [](json& j) { j["texts"][0]["words"].erase("abbreviations"); }},
        {"no written forms", [](json& j) { j["texts"][1].erase("written"); }},
        {"no skipped", [](json& j) { j["texts"][0].erase("skipped"); }},
        {"a skipped kind missing", [](json& j) { j["texts"][0]["skipped"].erase("url"); }},
        {"a skipped kind that is no count", [](json& j) { j["texts"][0]["skipped"]["code"] = -1; }},
        {"other characters that are no count", [](json& j) { j["texts"][0]["other_characters"] = "3"; }},
        {"an acronym that is no other word", [](json& j) { j["texts"][0]["words"]["acronyms"]["book"] = 3; }},
        {"an acronym of another count", [](json& j) { j["texts"][1]["words"]["acronyms"]["qux"] = 9; }},
        {"acronyms' figures that do not follow", [](json& j) { j["texts"][0]["acronyms"]["tokens"] = 1; }},
        {"a word that is a name and an acronym", [](json& j) {
             j["texts"][0]["words"]["acronyms"]["zed"] = 1;
             j["texts"][0]["acronyms"] = {{"tokens", 1}, {"types", 1}};
         }},
        {"a written form of no word", [](json& j) { j["texts"][0]["written"]["nowhere"] = "Nowhere"; }},
        {"a written form that is no text", [](json& j) { j["texts"][0]["written"]["book"] = 1; }},
        {"a total of other skipped", [](json& j) { j["total"]["skipped"]["email"] = 7; }},
        {"a total of other characters", [](json& j) { j["total"]["other_characters"] = 1; }},
        {"a total whose acronyms are not the texts'", [](json& j) {
             j["total"]["words"]["acronyms"]["zzz"] = j["total"]["words"]["other"]["zzz"];
             j["total"]["acronyms"] = {{"tokens", j["total"]["words"]["other"]["zzz"]}, {"types", 1}};
         }},
    };
    for (const Case& c : cases) {
        json spoiled = good;
        c.spoil(spoiled);
        EXPECT_EQ(readJsonReport(spoiled.dump(), read), ReadResult::kNotAReport) << c.name;
    }
    // A report of another version is told apart, with its version: versions do not mix.
    for (int version : {1, 2, 4}) {
        json other = good;
        other["version"] = version;
        EXPECT_EQ(readJsonReport(other.dump(), read), ReadResult::kOtherVersion) << version;
        EXPECT_EQ(read.version, version);
        EXPECT_TRUE(read.texts.empty());
    }
    EXPECT_EQ(readJsonReport("{\"format\": \"lexorin-profile\"", read), ReadResult::kNotAReport);
    EXPECT_EQ(readJsonReport("name,bytes\ntotal,3\n", read), ReadResult::kNotAReport);
    EXPECT_EQ(readJsonReport("", read), ReadResult::kNotAReport);
}

// The report as the library lays out one whole document, to hold the pieces to.
std::string asOneDocument(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists) {
    const char* keys[] = {"level4", "level6", "other"};
    auto figures = [&keys](const TextProfile& p) {
        json f = {{"bytes", p.bytes}, {"tokens", p.tokens}, {"types", p.types}};
        json names = json::object(), acronyms = json::object(), abbreviations = json::object(),
             written = json::object();
        uint64_t known = 0;
        for (int c = 0; c < kWordClasses; ++c) {
            f[keys[c]] = {{"tokens", p.classes[c].tokens}, {"types", p.classes[c].types}};
            json counts = json::object(), headwords = json::object();
            for (const WordCount& w : p.words[c]) {
                counts[w.word] = w.count;
                if (!w.headword.empty() && w.headword != w.word) headwords[w.word] = w.headword;
                if (w.name) names[w.word] = w.count;
                if (w.acronym) acronyms[w.word] = w.count;
                if (w.abbreviation) abbreviations[w.word] = w.count;
                if (!w.written.empty()) written[w.word] = w.written;
                if (c != kOther || w.name || w.acronym || w.abbreviation) known += w.count;
            }
            f["words"][keys[c]] = counts;
            if (c != kLevel4) f["headwords"][keys[c]] = headwords;
        }
        f["names"] = {{"tokens", p.names.tokens}, {"types", p.names.types}};
        f["acronyms"] = {{"tokens", p.acronyms.tokens}, {"types", p.acronyms.types}};
        f["abbreviations"] = {{"tokens", p.abbreviations.tokens}, {"types", p.abbreviations.types}};
        f["words"]["names"] = names;
        f["words"]["acronyms"] = acronyms;
        f["words"]["abbreviations"] = abbreviations;
        f["written"] = written;
        f["skipped"] = {{"url", p.skipped[kSkippedUrl]},         {"email", p.skipped[kSkippedEmail]},
                        {"code", p.skipped[kSkippedCode]},       {"number", p.skipped[kSkippedNumber]},
                        {"letter", p.skipped[kSkippedLetter]}};
        f["other_characters"] = p.otherCharacters;
        // The known share to four places: 1 and 0 as integers, as they are written.
        json coverage = nullptr;
        if (p.tokens) {
            uint64_t share = (known * 10000 + p.tokens / 2) / p.tokens;
            coverage = share == 10000 ? json(1) : share == 0 ? json(0) : json(share / 10000.0);
        }
        uint64_t permille = p.tokens ? (known * 1000 + p.tokens / 2) / p.tokens : 0;
        const char* band = p.tokens < 100 ? (p.tokens < p.otherCharacters ? "few-english" : "short")
                           : permille >= 980 ? "98"
                           : permille >= 950 ? "95"
                                             : "below";
        f["verdict"] = {{"band", band}, {"coverage", coverage}, {"reader", "cet6"}};
        return f;
    };
    json report = {{"format", "lexorin-profile"}, {"version", 3}, {"lists", lists}, {"texts", json::array()}};
    for (const TextProfile& t : texts) {
        json entry = figures(t);
        entry["name"] = t.name;
        report["texts"].push_back(entry);
    }
    report["total"] = figures(total);
    return report.dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

TEST(JsonReport, ThePiecesMakeTheWholeDocument) {
    std::vector<TextProfile> texts = someTexts();
    texts[0].name = "line\nfeed \"quoted\" \\ back";
    // Words as a merge may read them from a report: any string at all.
    texts[1].words[kOther] = {{"\x01", 1}, {"a\"b", 2}, {"back\\slash", 1}, {"qux", 4}, {"zzz", 2}, {"\x7f", 1},
                              {"\xe4\xb8\xad", 3}, {"\xff", 1}};
    texts[1] = profileOfWords(texts[1].name, texts[1].bytes, texts[1].words);
    for (size_t n = 0; n <= texts.size(); ++n) {
        std::vector<TextProfile> some(texts.begin(), texts.begin() + n);
        TextProfile total;
        for (const TextProfile& t : some) addToTotal(total, t);
        std::string pieces;
        ASSERT_TRUE(jsonReportText(some, total, "0a\"1", pieces));
        EXPECT_EQ(pieces, asOneDocument(some, total, "0a\"1")) << n;
    }
}

// The words of a report read back are views of what was parsed: they must
// outlive the text read, the reports given to the merge and the texts moved
// out of them, wherever the merged report goes.
TEST(MergeReports, TheMergedWordsOutliveWhatTheyWereReadFrom) {
    std::vector<TextProfile> texts = someTexts();
    // Words longer than the pieces the report is written in, and than a
    // store's block, one the other's headword.
    std::string longWord(200000, 'z'), itsPlural = longWord + "s";
    texts[1].words[kOther].push_back({longWord, 2});
    texts[1].words[kOther].push_back({itsPlural, 1});
    findOtherHeadwords(texts[1].words[kOther]);
    texts[1] = profileOfWords(texts[1].name, texts[1].bytes, texts[1].words);
    std::string whole = reportOf(texts, "00ff");
    MergedReport merged;
    {
        std::vector<ReadReport> reports(2);
        {
            std::vector<std::string> parts = {reportOf({texts[0], texts[1]}, "00ff"), reportOf({texts[2], texts[3]}, "00ff")};
            for (size_t i = 0; i < parts.size(); ++i) ASSERT_EQ(readJsonReport(parts[i], reports[i]), ReadResult::kRead);
            for (std::string& part : parts) part.assign(part.size(), '#');  // its bytes gone
        }
        size_t refused = 99;
        ASSERT_EQ(mergeReports(reports, "00ff", merged, refused), MergeResult::kMerged);
    }
    std::string text;
    ASSERT_TRUE(jsonReportText(merged.texts, merged.total, "00ff", text, merged.failed));
    EXPECT_EQ(text, whole);
    // The total alone, once the texts it was added up from are gone.
    TextProfile total = merged.total;
    merged = MergedReport();
    std::string alone, expected;
    ASSERT_TRUE(jsonReportText({}, total, "00ff", alone));
    TextProfile again;
    for (const TextProfile& t : texts) addToTotal(again, t);
    ASSERT_TRUE(jsonReportText({}, again, "00ff", expected));
    EXPECT_EQ(alone, expected);
}

// Handed on in pieces, the report is the same bytes whatever the length of
// a word, and the same as made head, entries and tail apart, as a run over
// many texts streams it.
TEST(JsonReport, WrittenInPiecesItIsTheSameBytes) {
    std::vector<TextProfile> texts = someTexts();
    std::string longWord(150000, 'q');
    texts[3].words[kOther] = {{"a", 1}, {longWord, 2}, {"r", 3}};
    texts[3] = profileOfWords(texts[3].name, texts[3].bytes, texts[3].words);
    TextProfile total;
    for (const TextProfile& t : texts) addToTotal(total, t);
    std::vector<FailedText> failed = {{"gone.txt", "gone.txt", "missing"}};
    std::string whole;
    size_t count = 0;
    ASSERT_TRUE(writeJsonReport(texts, total, "00ff", [&](const char* b, size_t n) {
        whole.append(b, n);
        ++count;
    }, failed));
    EXPECT_GT(count, 1u);
    EXPECT_NE(whole.find(longWord), std::string::npos);
    std::string apart;
    ASSERT_TRUE(writeJsonReportHead("00ff", failed, appendingTo(apart)));
    for (size_t k = 0; k < texts.size(); ++k) {
        apart += jsonEntryLead(k == 0);
        ASSERT_TRUE(writeJsonTextEntry(texts[k], appendingTo(apart))) << k;
    }
    ASSERT_TRUE(writeJsonReportTail(total, appendingTo(apart)));
    EXPECT_EQ(apart, whole);
}

TEST(ListsVersion, SameListsSameVersionAnyChangeAnother) {
    SortedStringList a = wordList({"book", "read"}), b = wordList({"abandon"});
    std::string version = listsVersion(a, b);
    EXPECT_EQ(version.size(), 16u);
    EXPECT_EQ(listsVersion(wordList({"read", "book"}), wordList({"abandon"})), version);
    EXPECT_NE(listsVersion(b, a), version);
    EXPECT_NE(listsVersion(wordList({"book", "reads"}), b), version);
    // An entry moved from the end of one list to the other is another pair.
    EXPECT_NE(listsVersion(wordList({"book"}), wordList({"abandon", "read"})), version);
    EXPECT_NE(listsVersion(wordList({"bookread"}), b), version);
}

}  // namespace
