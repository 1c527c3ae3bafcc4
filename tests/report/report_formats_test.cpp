// The table of report formats: the names that choose a format, the report of
// one text beside the report of a run, and what a run keeps of each text.
#include "report/report_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/report_file.h"
#include "tests/grading/grading_fixture.h"
#include "tests/test_files.h"
#include "text/guarded_files.h"

namespace {

TEST(ReportFormat, ChosenByItsExtensionInAnyCase) {
    struct Case {
        const char* path;
        ReportFormat format;
    } cases[] = {
        {"r.json", ReportFormat::kJson}, {"R.JSON", ReportFormat::kJson}, {"dir.csv/r.json", ReportFormat::kJson},
        {"r.csv", ReportFormat::kCsv},   {"r.Csv", ReportFormat::kCsv},   {"r.htm", ReportFormat::kHtml},
        {"R.HTML", ReportFormat::kHtml}, {"dir.json/r.html", ReportFormat::kHtml},
        {"r.htmx", ReportFormat::kUnknown}, {"htm", ReportFormat::kUnknown}, {"", ReportFormat::kUnknown},
        {"r.json.txt", ReportFormat::kUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(reportFormatOf(c.path), c.format) << c.path;
    EXPECT_EQ(reportFormatOf(nullptr), ReportFormat::kUnknown);
}

// One grading of a small text with a format's report of it, and the text's
// profile, kept past the run.
struct ReportedText {
    GradeResult result = kGradeDone;
    std::string report;  // the file's bytes
    TextProfile profile;
};

ReportedText gradeReported(ReportFormat format, const std::string& input, const SortedStringList& level4,
                           const SortedStringList& level6) {
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), input);
    std::string path = dir.file("report");
    ReportedText reported;
    CountedOutput counted = oneTextReport(path.c_str(), format, "in.txt", "lists", level6, nullptr);
    auto write = counted.write;
    counted.write = [&reported, write](TextWriter& file, const TextCounts& counts) {
        reported.profile = keptProfile(profileOf("in.txt", counts));
        return write(file, counts);
    };
    std::string l4 = dir.file("l4"), l6 = dir.file("l6"), other = dir.file("other"), page = dir.file("page");
    reported.result = gradeText(dir.file("in.txt").c_str(), l4.c_str(), l6.c_str(), other.c_str(), page.c_str(),
                                level4, level6, WordListFiles(), &counted, 0);
    reported.report = readBytes(path);
    return reported;
}

std::string runReport(ReportFormat format, const RunReportTexts& texts) {
    ScratchDir dir;
    TextWriter file;
    EXPECT_TRUE(file.open(dir.file("run").c_str()));
    bool made = reportFormatRow(format).ofRun(file, texts, "lists");
    EXPECT_TRUE(file.close());
    EXPECT_TRUE(made);
    return readBytes(dir.file("run"));
}

// The report of one text is the report of a run of that text alone, its own
// total: so reports of single texts merge as reports of runs do.
TEST(ReportFormats, OneTextIsARunOfThatTextAlone) {
    SortedStringList level4 = wordList({"book", "read"}), level6 = wordList({"abandon", "novel"});
    const std::string input = "Read the Novel, abandon it; read Alice's book. Zebra zebra \xE4\xBD\xA0\n";
    for (ReportFormat format : {ReportFormat::kJson, ReportFormat::kCsv}) {
        ReportedText one = gradeReported(format, input, level4, level6);
        ASSERT_EQ(one.result, kGradeDone);
        ASSERT_FALSE(one.report.empty());
        RunReportTexts run;
        run.graded.push_back(one.profile);
        run.labels.push_back("in.txt");
        run.links.push_back("./in.report.htm");
        run.total = one.profile;
        EXPECT_EQ(runReport(format, run), one.report) << static_cast<int>(format);
        // The JSON of a run streams the entries it kept, or else the profiles' own.
        if (format != ReportFormat::kJson) continue;
        run.entryOf = [&](size_t, const ByteSink& out) {
            out("{}", 2);
            return true;
        };
        EXPECT_NE(runReport(format, run).find("\"texts\":[{}]"), std::string::npos);
    }
}

TEST(ReportFormats, AnUnknownFormatWritesNothingAndKeepsNothing) {
    SortedStringList level4 = wordList({"read"}), level6 = wordList({"novel"});
    EXPECT_EQ(gradeReported(ReportFormat::kUnknown, "read a novel\n", level4, level6).result, kGradeWriteFailed);
    const ReportFormatRow& row = reportFormatRow(ReportFormat::kUnknown);
    EXPECT_FALSE(row.keeping.figures);
    ScratchDir dir;
    TextWriter file;
    ASSERT_TRUE(file.open(dir.file("run").c_str()));
    EXPECT_FALSE(row.ofRun(file, RunReportTexts(), "lists"));
    file.close();
}

TEST(ReportFormats, ARunKeepsTheMostFrequentWordsToTeach) {
    auto profile = [] {
        std::vector<WordCount> words[kWordClasses];
        words[kLevel4] = {{"book", 50}, {"read", 40}};
        words[kLevel6] = {{"abandon", 3}, {"novel", 9}, {"quest", 3}};
        words[kOther] = {{"alice", 7, "", true}, {"xylem", 3}, {"zebra", 12}};
        return profileOfWords("in.txt", 100, words);
    };
    // The five most frequent level-6 and other words, the first in byte
    // order of equal ones, each class's in byte order; figures unchanged.
    ProfileKeeping five;
    five.figures = true;
    five.wordsToTeach = 5;
    TextProfile text = profile();
    TextProfile kept = keptForRun(five, text);
    EXPECT_TRUE(kept.words[kLevel4].empty());
    ASSERT_EQ(kept.words[kLevel6].size(), 3u);
    EXPECT_EQ(kept.words[kLevel6][0].word, "abandon");
    EXPECT_EQ(kept.words[kLevel6][1].word, "novel");
    EXPECT_EQ(kept.words[kLevel6][2].word, "quest");
    ASSERT_EQ(kept.words[kOther].size(), 2u);
    EXPECT_EQ(kept.words[kOther][0].word, "alice");
    EXPECT_TRUE(kept.words[kOther][0].name);
    EXPECT_EQ(kept.words[kOther][1].word, "zebra");
    EXPECT_EQ(kept.tokens, profile().tokens);
    EXPECT_EQ(kept.classes[kOther].types, 3u);
    EXPECT_EQ(kept.names.types, 1u);

    // None: the figures alone.
    ProfileKeeping figures;
    figures.figures = true;
    TextProfile again = profile();
    kept = keptForRun(figures, again);
    for (const std::vector<WordCount>& words : kept.words) EXPECT_TRUE(words.empty());
    EXPECT_EQ(kept.tokens, profile().tokens);
}

}  // namespace
