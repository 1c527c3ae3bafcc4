// The run over many texts as the shell starts it, through the scripted
// platform: the folder, the one report at the end, the exit code, progress.
#include "app/many_texts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/progress_line.h"
#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/lists_version.h"
#include "tests/fake_platform.h"
#include "tests/test_files.h"
#include "text/path_parts.h"
#include "os/file_system.h"
#include "os/folder_lock.h"

namespace {

typedef std::vector<std::string> Texts;

// Three texts of the same content stand ready, each with one word for level 4, one for level 6 and
// one for neither. The lists are filled by hand, since these tests call runManyTexts directly
// instead of going through start-up.
class ManyTexts : public ::testing::Test {
protected:
    void SetUp() override {
        resetFakePlatform();
        g_level4Words.insertSorted("read");
        g_level6Words.insertSorted("abandon");
        for (const char* name : {"a", "b", "c"}) writeBytes(dir.file(name) + ".txt", "Read abandon zz\n");
    }
    void TearDown() override { resetFakePlatform(); }

    std::string report() {
        // EXPECT is used because ASSERT can only return from a void function; the check after it
        // keeps the index off an empty vector.
        EXPECT_EQ(g_fake.boxes.size(), 1u);
        if (g_fake.boxes.empty()) return "";
        EXPECT_FALSE(g_fake.boxes[0].question);
        return g_fake.boxes[0].text;
    }
    // One failed text's row in the report: its path as given, a full-width colon and the text of
    // the reason.
    std::string line(const std::string& input, unsigned why) {
        return input + "：" + builtInString(why) + "\n";
    }

    ScratchDir dir;
};

TEST_F(ManyTexts, MakesTheFolderAndSumsUp) {
    std::string out = dir.file("new/out");
    EXPECT_EQ(runManyTexts(fakeShell(), {dir.file("a.txt"), dir.file("b.txt")}, out, 0, "", ReportFormat::kUnknown), 0);
    EXPECT_EQ(report(), "2 篇文本全部完成。");
    EXPECT_EQ(readBytes(out + "/b.other.txt"), "zz\r\n");
    // A run this short shows no progress, not even on a terminal.
    EXPECT_TRUE(g_fake.progressLines.empty());
}

TEST_F(ManyTexts, ExitCodeIsTheWorstFailure) {
    std::string out = dir.file("out");
    writeBytes(dir.file("d.txt"), "read\n");
    // The page of b, and the level-4 list of d, cannot be written: a folder
    // stands under their names, and is named.
    ASSERT_EQ(runManyTexts(fakeShell(), {dir.file("a.txt")}, out, 1, "", ReportFormat::kUnknown), 0);
    for (const char* blocked : {"/b.htm", "/d.level4.txt"}) ASSERT_TRUE(makeFolders((out + blocked).c_str()));
    g_fake.boxes.clear();
    Texts inputs = {dir.file("missing.txt"), dir.file("a.txt"), dir.file("b.txt"), dir.file("d.txt"),
                    dir.file("c.txt")};
    EXPECT_EQ(runManyTexts(fakeShell(), inputs, out, 2, "", ReportFormat::kUnknown), kGradeOutputFailed);
    // In input order, then the sum.
    std::string in = out + kPathSeparator;
    EXPECT_EQ(report(), line(inputs[0], kInputFailedText) + inputs[2] + "：" + in + "b.htm 是一个文件夹，不能作为输出文件。\n" +
                            inputs[3] + "：" + in + "d.level4.txt 是一个文件夹，不能作为输出文件。\n" +
                            "5 篇文本中 2 篇完成，3 篇失败。");

    g_fake.boxes.clear();
    EXPECT_EQ(runManyTexts(fakeShell(), {dir.file("missing.txt"), dir.file("c.txt")}, out, 2, "", ReportFormat::kUnknown), kGradeInputFailed);
    EXPECT_EQ(report(), line(dir.file("missing.txt"), kInputFailedText) + "2 篇文本中 1 篇完成，1 篇失败。");
}

TEST_F(ManyTexts, AnOutputThatIsAnInputIsNamedAsSuch) {
    std::string out = dir.file("out");
    ASSERT_EQ(runManyTexts(fakeShell(), {dir.file("a.txt")}, out, 1, "", ReportFormat::kUnknown), 0);
    g_fake.boxes.clear();
    // The second input is the very file that a.txt would write its level-4 words to. For that
    // a.txt is refused, the other text is graded, and the file keeps its content.
    std::string earlierOutput = out + "/a.level4.txt";
    EXPECT_EQ(runManyTexts(fakeShell(), {dir.file("a.txt"), earlierOutput}, out, 2, "", ReportFormat::kUnknown), kGradeOutputFailed);
    EXPECT_EQ(report(), line(dir.file("a.txt"), kOutputIsInputText) + "2 篇文本中 1 篇完成，1 篇失败。");
    EXPECT_EQ(readBytes(earlierOutput), "read\r\n");
}

// A box counts its rows: the sum and the line that counts the rest take
// theirs, and a line that wraps takes as many as it wraps into.
TEST_F(ManyTexts, AReportBoxListsWhatFitsAndCountsTheRest) {
    Texts inputs;
    for (int i = 0; i < 5; ++i) inputs.push_back(dir.file("gone" + std::to_string(i) + ".txt"));
    // The columns of a failure's line: its path, "：" and the nine
    // characters of its reason, two columns each.
    size_t width = inputs[0].size() + 2 + 18;
    struct Case {
        int rows;
        int columns;
        size_t listed;
    } cases[] = {
        {0, 0, 5},                                 // no limit
        {4, 0, 2},                                 // 2 + the rest + the sum
        {6, 0, 5},                                 // all 5 and the sum, with no line for the rest
        {5, 0, 3},                                 // one short of that: 3 + the rest + the sum
        {6, static_cast<int>(width - 1), 2},       // each failure wraps into two rows
        {6, static_cast<int>(width), 5},           // and here does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.columns) + " columns");
        resetFakePlatform();
        g_fake.messageLineLimit = c.rows;
        g_fake.messageLineWidth = c.columns;
        EXPECT_EQ(runManyTexts(fakeShell(), inputs, dir.file("out"), 3, "", ReportFormat::kUnknown), kGradeInputFailed);
        std::string expected;
        for (size_t i = 0; i < c.listed; ++i) expected += line(inputs[i], kInputFailedText);
        if (c.listed < inputs.size()) expected += "……另有 " + std::to_string(inputs.size() - c.listed) + " 篇失败，未列出。\n";
        EXPECT_EQ(report(), expected + "5 篇文本中 0 篇完成，5 篇失败。");
    }
}

// The box of a run that failed in any way shows the error icon: a text that
// failed, the folder held by another run; one of a run that did all shows
// the information icon.
TEST_F(ManyTexts, AFailureShowsTheErrorIcon) {
    std::string out = dir.file("out");
    struct Case {
        const char* name;
        Texts inputs;
        bool locked;
        int exitCode;
    } cases[] = {
        {"every text done", {dir.file("a.txt")}, false, 0},
        {"a text failed", {dir.file("a.txt"), dir.file("gone.txt")}, false, kGradeInputFailed},
        {"the folder held by another run", {dir.file("a.txt")}, true, kGradeOutputFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFakePlatform();
        g_level4Words.insertSorted("read");
        ASSERT_TRUE(makeFolders(out.c_str()));
        FolderLock other;
        if (c.locked) {
            ASSERT_EQ(other.take(out), FolderLock::kTaken);
        }
        EXPECT_EQ(runManyTexts(fakeShell(), c.inputs, out, 1, "", ReportFormat::kUnknown), c.exitCode);
        report();
        ASSERT_EQ(g_fake.boxes.size(), 1u);
        EXPECT_EQ(g_fake.boxes[0].failure, c.exitCode != 0);
    }
}

TEST_F(ManyTexts, AFolderThatCannotBeMadeGradesNothing) {
    // A plain file stands where the output folder's parent should be, so the folder cannot be
    // created. The box then holds this one message, without rows for texts and without a sum.
    writeBytes(dir.file("file"), "");
    EXPECT_EQ(runManyTexts(fakeShell(), {dir.file("a.txt")}, dir.file("file/out"), 1, "", ReportFormat::kUnknown), kGradeOutputFailed);
    EXPECT_EQ(report(), "无法创建输出文件夹 " + dir.file("file/out") + "。");
}

TEST_F(ManyTexts, TheReportHoldsTheTextsGradedInInputOrder) {
    // Far longer than the other texts, so an order by finishing time could differ from the input
    // order that the report keeps.
    writeBytes(dir.file("big.txt"), std::string(100000, 'x') + " read\n");
    Texts inputs = {dir.file("a.txt"), dir.file("gone.txt"), dir.file("big.txt"), dir.file("c.txt")};
    EXPECT_EQ(runManyTexts(fakeShell(), inputs, dir.file("out"), 3, dir.file("r.json"), ReportFormat::kJson), kGradeInputFailed);
    nlohmann::json report = nlohmann::json::parse(readBytes(dir.file("r.json")));
    // gone.txt failed and has no entry, so the later texts move up by one: big.txt is input 2 but
    // entry 1. Each of the three graded texts holds "read" once, which gives the total of 3.
    ASSERT_EQ(report["texts"].size(), 3u);
    EXPECT_EQ(report["texts"][0]["name"], "a.txt");
    EXPECT_EQ(report["texts"][1]["name"], "big.txt");
    EXPECT_EQ(report["texts"][1]["words"]["other"]["x" + std::string(99999, 'x')], 1);
    EXPECT_EQ(report["texts"][2]["name"], "c.txt");
    EXPECT_EQ(report["total"]["words"]["level4"]["read"], 3);
    EXPECT_EQ(report["lists"], listsVersion(g_level4Words, g_level6Words));
}

TEST(ProgressLine, TextsBytesRateAndTimeLeft) {
    resetFakePlatform();
    const uint64_t MiB = 1 << 20;
    // A quarter of the bytes in 10 s: 30 s to go at that rate.
    EXPECT_EQ(progressLine(fakeShell(), {3, 40, 25 * MiB, 100 * MiB}, 10.0),
              "已完成 3/40 篇，25.0/100.0 MiB，2.5 MiB/秒，剩余 0:30");
    // A quarter took 1200 s, so three quarters need 3 * 1200 = 3600 s, shown with an hours part.
    // The rate, 1/1200 MiB a second, rounds to 0.0, so the time left cannot come from the rounded
    // rate.
    EXPECT_EQ(progressLine(fakeShell(), {1, 2, 1 * MiB, 4 * MiB}, 1200.0),
              "已完成 1/2 篇，1.0/4.0 MiB，0.0 MiB/秒，剩余 1:00:00");
    // Nothing done yet: the time left is not known.
    EXPECT_EQ(progressLine(fakeShell(), {0, 2, 0, 4 * MiB}, 1.0), "已完成 0/2 篇，0.0/4.0 MiB，0.0 MiB/秒，剩余 --:--");
    // Texts of no known size (pipes): the share done is counted in texts.
    EXPECT_EQ(progressLine(fakeShell(), {1, 4, 0, 0}, 2.0), "已完成 1/4 篇，0.0/0.0 MiB，0.0 MiB/秒，剩余 0:06");
}

}  // namespace
