// A run over many texts into one folder, as a program starts it: what stops
// it before anything is graded, and the report and the words file at the end.
#include "runner/many_texts_job.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "tests/grading/grading_fixture.h"
#include "tests/test_files.h"
#include "os/file_system.h"
#include "text/guarded_files.h"

namespace {

// One word to a list, so "Read abandon zz" has one word of each kind: read for level 4, abandon
// for level 6, and zz, which is in neither list and so counts as other.
struct Lists {
    SortedStringList level4 = wordList({"read"});
    SortedStringList level6 = wordList({"abandon"});
};

class ManyTextsJobTest : public ::testing::Test {
protected:
    // No gone.txt is written here, though request() names it: its absence is what makes one text
    // of a run fail.
    void SetUp() override {
        for (const char* name : {"a", "b"}) writeBytes(dir.file(name) + ".txt", "Read abandon zz\n");
        writeBytes(dir.file("Grade_6.txt"), "abandon\n");
        listFiles = WordListFiles({dir.file("Grade_6.txt")});
    }

    // The missing input stands in the middle, so input order can be told from the order of the
    // graded texts: b.txt is input 2 but graded text 1. The report's format is taken from its
    // path, so a test that passes r.json gets a JSON report.
    ManyTextsRequest request(const std::string& report = "", const std::string& words = "") {
        ManyTextsRequest r;
        r.inputs = {dir.file("a.txt"), dir.file("gone.txt"), dir.file("b.txt")};
        r.folder = dir.file("out");
        r.jobs = 2;
        r.report = report;
        r.format = reportFormatOf(report.c_str());
        r.words = words;
        return r;
    }
    // Started and run to its end.
    void runToEnd(ManyTextsJob& job) {
        // A failed ASSERT leaves this helper, not the test that called it. The limit of two
        // minutes turns a run that hangs into a failure.
        ASSERT_EQ(job.start().why, JobRefusal::kNone);
        ASSERT_TRUE(job.run().waitFor(std::chrono::minutes(2)));
    }

    ScratchDir dir;
    Lists lists;
    WordListFiles listFiles;
};

TEST_F(ManyTextsJobTest, RefusedBeforeAnythingIsGraded) {
    writeBytes(dir.file("file"), "");
    struct Case {
        const char* name;
        ManyTextsRequest request;
        JobRefusal::Why why;
        std::string path;
        std::string output;
    } cases[] = {
        {"report over an input", request(dir.file("a.txt")), JobRefusal::kOverInput, dir.file("a.txt"), ""},
        {"words over a list", request("", dir.file("Grade_6.txt")), JobRefusal::kOverWordList, dir.file("Grade_6.txt"), ""},
        {"no folder", request(), JobRefusal::kFolderFailed, dir.file("file/out"), ""},
        {"no report folder", request(dir.file("none/r.json")), JobRefusal::kNoSuchFolder, dir.file("none"),
         dir.file("none/r.json")},
        {"no words folder", request("", dir.file("none/w.csv")), JobRefusal::kNoSuchFolder, dir.file("none"),
         dir.file("none/w.csv")},
        {"lock no file", request(), JobRefusal::kLockNotAFile, dir.file("locked"), ""},
    };
    // These two folders are set by position, since request() gives the same folder to every case:
    // a case put in before them shifts the indices 2 and 5.
    cases[2].request.folder = dir.file("file/out");
    cases[5].request.folder = dir.file("locked");
    // A folder under the lock file's own name, so that the lock cannot be opened as a file. Making
    // it makes "locked" too, so the output folder itself is there.
    ASSERT_TRUE(makeFolders(dir.file("locked/.lexorin-lock").c_str()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ManyTextsJob job(c.request, lists.level4, lists.level6, listFiles);
        JobRefusal refusal = job.start();
        EXPECT_EQ(refusal.why, c.why);
        EXPECT_EQ(refusal.path, c.path);
        EXPECT_EQ(refusal.output, c.output);
        // a.htm is the page of the first input, which could be graded, so its absence shows that
        // grading had not begun.
        EXPECT_FALSE(fileExists(c.request.folder + "/a.htm"));
    }
}

TEST_F(ManyTextsJobTest, OneJobAtATimeIntoAFolder) {
    ManyTextsJob first(request(), lists.level4, lists.level6, listFiles);
    runToEnd(first);
    // The first job's run is over, but the job object still stands, and that is enough to keep the
    // folder taken.
    ManyTextsJob second(request(), lists.level4, lists.level6, listFiles);
    JobRefusal refusal = second.start();
    EXPECT_EQ(refusal.why, JobRefusal::kFolderBusy);
    EXPECT_EQ(refusal.path, dir.file("out"));
}

// The texts graded in input order, the failed one below them with the
// reason its caller gives.
TEST_F(ManyTextsJobTest, TheReportAndTheWordsOfTheTextsGraded) {
    ManyTextsJob job(request(dir.file("r.json"), dir.file("w.tsv")), lists.level4, lists.level6, listFiles);
    runToEnd(job);
    EXPECT_EQ(job.writeReport([](const TextOutcome& outcome) { return "why " + std::to_string(outcome.result); }).result,
              WholeFile::kWritten);
    nlohmann::json report = nlohmann::json::parse(readBytes(dir.file("r.json")));
    ASSERT_EQ(report["texts"].size(), 2u);
    EXPECT_EQ(report["texts"][1]["name"], "b.txt");
    EXPECT_EQ(report["failed"][0]["name"], "gone.txt");
    // The 1 is the numeric value of the failed text's result, as the lambda above spells it, so
    // renumbering the results changes this string.
    EXPECT_EQ(report["failed"][0]["reason"], "why 1");
    // Once in a.txt and once in b.txt, 1 + 1.
    EXPECT_EQ(report["total"]["words"]["other"]["zz"], 2);
    EXPECT_EQ(job.writeWords().result, WholeFile::kWritten);
    // The set's cards, each word with its sentence from the first text that holds it.
    EXPECT_EQ(readBytes(dir.file("w.tsv")),
              "\xEF\xBB\xBF" "abandon — Read 【abandon】 zz\t\r\nzz — Read abandon 【zz】\t\r\n");
}

TEST_F(ManyTextsJobTest, AReportThatCannotBeWritten) {
    auto reason = [](const TextOutcome&) { return std::string("why"); };
    {
        // Every text failed: a report would only say so.
        ManyTextsRequest nothing = request(dir.file("r.csv"));
        nothing.inputs = {dir.file("gone.txt")};
        // Each block destroys its job before the next one starts, which frees the output folder
        // for the next claim.
        ManyTextsJob job(nothing, lists.level4, lists.level6, listFiles);
        runToEnd(job);
        WholeFile written = job.writeReport(reason);
        EXPECT_EQ(written.result, WholeFile::kNothingGraded);
        // Leaving the report out counts as success in the result, unlike the two refusals below.
        EXPECT_EQ(resultOf(written), kGradeDone);
        EXPECT_FALSE(fileExists(dir.file("r.csv")));
    }
    {
        // Over a text's own output, which stays as it was.
        ManyTextsJob job(request(dir.file("out/a.htm")), lists.level4, lists.level6, listFiles);
        // start() lets this report path through, for a.htm is no input; the clash with an output
        // is found when the report is written.
        runToEnd(job);
        std::string page = readBytes(dir.file("out/a.htm"));
        WholeFile written = job.writeReport(reason);
        EXPECT_EQ(written.result, WholeFile::kOverOutput);
        EXPECT_EQ(resultOf(written), kGradeOutputFailed);
        EXPECT_EQ(readBytes(dir.file("out/a.htm")), page);
    }
    {
        // A folder stands where the report goes.
        ASSERT_TRUE(makeFolders(dir.file("r.json").c_str()));
        ManyTextsJob job(request(dir.file("r.json")), lists.level4, lists.level6, listFiles);
        runToEnd(job);
        WholeFile written = job.writeReport(reason);
        EXPECT_EQ(written.result, WholeFile::kOpenFailed);
        EXPECT_EQ(written.refusal, TargetRefusal::kFolder);
        EXPECT_EQ(resultOf(written), kGradeOutputFailed);
    }
}

}  // namespace
