// The drop target through the scripted platform: where the outputs go, the
// one box and its icon, when the summary is opened, and the lists it needs.
#include "app/drop_target.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/fill_in.h"
#include "app/program_objects.h"
#include "app/string_table.h"
#include "report/ladder.h"
#include "tests/fake_platform.h"
#include "tests/test_files.h"
#include "os/file_replacement_platform.h"
#include "os/file_system.h"
#include "text/path_parts.h"
#ifdef _WIN32
#include "os/system_names.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Paths are built and files reached as the program does: on Windows the drop
// target's names are UTF-8, which std::filesystem and the standard streams of
// this runtime do not take.
std::string in(const ScratchDir& dir, const std::string& name) { return dir.path() + kPathSeparator + name; }

std::string readNamed(const std::string& path) {
    std::string bytes;
    if (std::FILE* file = openFile(path.c_str(), "rb")) {
        char block[4096];
        for (size_t n; (n = std::fread(block, 1, sizeof block, file)) > 0;) bytes.append(block, n);
        std::fclose(file);
    }
    return bytes;
}

void writeNamed(const std::string& path, const std::string& bytes) {
    std::FILE* file = openFile(path.c_str(), "wb");
    ASSERT_TRUE(file) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

class DropTarget : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        setUtf8Names(true);
#endif
        resetFakePlatform();
        writeNamed(in(home, "Grade_4.txt"), "read\n");
        writeNamed(in(home, "Grade_6.txt"), "abandon\n");
        writeNamed(in(home, "ladder.txt"), readBytes(sourcePath("data/ladder.txt")));
        g_fake.executablePath = in(home, "drop-target");
        for (const char* name : {"Tom&Jerry", "100%完成", "naïve reader"})
            writeNamed(in(texts, std::string(name) + ".txt"), "Read abandon zz\n");
    }
    void TearDown() override {
        resetFakePlatform();
#ifdef _WIN32
        setUtf8Names(false);
#endif
    }

    std::string folder() const { return in(texts, kDropFolderName); }
    std::string summary() const { return folder() + kPathSeparator + kDropReportName; }
    std::string failed(const std::string& text) const {
        return text + "：" + builtInString(kInputFailedText) + "\n";
    }

    ScratchDir home;   // the drop target and its lists
    ScratchDir texts;  // the texts dropped
};

TEST_F(DropTarget, GradesBesideTheFirstTextAndOpensTheSummary) {
    std::vector<std::string> dropped = {in(texts, "Tom&Jerry.txt"), in(texts, "100%完成.txt"),
                                        in(texts, "naïve reader.txt")};
    EXPECT_EQ(runDropTarget(nullptr, dropped), ExitCode::kDone);
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_EQ(g_fake.boxes[0].text, "3 篇文本全部完成。");
    EXPECT_FALSE(g_fake.boxes[0].failure);
    EXPECT_EQ(readNamed(folder() + kPathSeparator + "naïve reader.other.txt"), "zz\r\n");
    EXPECT_NE(readNamed(summary()).find("100%完成"), std::string::npos);
    EXPECT_EQ(g_fake.openedDocuments, std::vector<std::string>{summary()});
}

// A drop is a program of its own: its title and lists are its own, and the
// classic run's program-wide objects are as it found them.
TEST_F(DropTarget, TouchesNoneOfTheClassicRunsObjects) {
    int module = 0;
    InstanceHandle instance = reinterpret_cast<InstanceHandle>(&module);
    g_instance = instance;
    EXPECT_EQ(runDropTarget(nullptr, {in(texts, "Tom&Jerry.txt")}), ExitCode::kDone);
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_EQ(g_fake.boxes[0].title, "Lexorin");
    EXPECT_EQ(readNamed(folder() + kPathSeparator + "Tom&Jerry.level4.txt"), "read\r\n");
    EXPECT_EQ(g_instance, instance);
    EXPECT_EQ(g_appTitle.length(), 0u);
    EXPECT_EQ(g_level4Words.count, 0u);
    EXPECT_EQ(g_level6Words.count, 0u);
    FileIdentity list;
    ASSERT_TRUE(identifyPath(in(home, "Grade_4.txt").c_str(), list));
    EXPECT_FALSE(g_wordListFiles.holds(list));
}

// Whatever failed is named in an error box, by its name, after the sum; the
// summary is opened only when a text was graded.
TEST_F(DropTarget, FailuresGoInAnErrorBox) {
    std::string gone = in(texts, "gone.txt"), away = in(texts, "away.txt");
    struct Case {
        std::vector<std::string> dropped;
        std::string box;
        bool opened;
    };
    for (const Case& c : std::vector<Case>{
             {{in(texts, "Tom&Jerry.txt"), gone, away},
              "3 篇文本中 1 篇完成，2 篇失败。\n" + failed("gone.txt") + failed("away.txt"), true},
             {{gone}, "1 篇文本中 0 篇完成，1 篇失败。\n报告 " + summary() + "：" + builtInString(kNothingGradedText) + "\n" + failed("gone.txt"),
              false}}) {
        resetFakePlatform();
        g_fake.executablePath = in(home, "drop-target");
        EXPECT_EQ(runDropTarget(nullptr, c.dropped), ExitCode::kInputFailed);
        ASSERT_EQ(g_fake.boxes.size(), 1u);
        EXPECT_EQ(g_fake.boxes[0].text + "\n", c.box);
        EXPECT_TRUE(g_fake.boxes[0].failure);
        EXPECT_EQ(g_fake.openedDocuments.size(), c.opened ? 1u : 0u) << c.box;
    }
}

// More failures than a box can show: the sum, the list that names every one
// by its full path, and as many names as fit in the rows left, a line that
// wraps counted as the rows it takes.
TEST_F(DropTarget, EveryFailureIsListedWhereTheBoxCannotHoldThem) {
    std::vector<std::string> dropped = {in(texts, "Tom&Jerry.txt")};
    std::string every;
    for (int k = 1; k <= 4; ++k) {
        dropped.push_back(in(texts, "gone-" + std::to_string(k) + ".txt"));
        every += failed(dropped.back());
    }
    std::string list = folder() + kPathSeparator + kDropFailuresName;
    std::string head = "5 篇文本中 1 篇完成，4 篇失败。\n" + fillIn(builtInString(kDropFailuresListedText), {list}) + "\n";
    std::string crlf;
    for (char c : every) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // At 29 columns the sum (31 columns) and each name's line ("gone-1.txt",
    // 2 for "：", 18 for the reason: 30) wrap into two rows.
    struct Case {
        int rows;
        int columns;
        size_t listed;  // 4: all, and no list; with columns: fewer, as the pointer's rows leave room
    } cases[] = {
        {4, 0, 1},    // the sum, the pointer, one name and the line for the rest
        {3, 0, 0},
        {5, 0, 4},    // all four with the sum: no pointer, no list
        {10, 29, 4},  // two rows each
        {9, 29, 0},   // one short of that
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows of " + std::to_string(c.columns));
        resetFakePlatform();
        g_fake.executablePath = in(home, "drop-target");
        g_fake.messageLineLimit = c.rows;
        g_fake.messageLineWidth = c.columns;
        replacement::removeFile(list.c_str());
        EXPECT_EQ(runDropTarget(nullptr, dropped), ExitCode::kInputFailed);
        ASSERT_EQ(g_fake.boxes.size(), 1u);
        std::string names;
        for (size_t i = 0; i < c.listed; ++i) names += failed("gone-" + std::to_string(i + 1) + ".txt");
        if (c.listed == 4) {
            EXPECT_EQ(g_fake.boxes[0].text + "\n", "5 篇文本中 1 篇完成，4 篇失败。\n" + names);
            EXPECT_EQ(readNamed(list), "");
        } else {
            if (c.columns) {
                EXPECT_EQ(g_fake.boxes[0].text.find(head), 0u);
            } else {
                EXPECT_EQ(g_fake.boxes[0].text,
                          head + names + "……另有 " + std::to_string(4 - c.listed) + " 篇失败，未列出。");
            }
            EXPECT_EQ(readNamed(list), "\xEF\xBB\xBF" + crlf);
        }
        EXPECT_EQ(g_fake.openedDocuments.size(), 1u);
    }

    // That list dropped again among failing texts is not written over.
    resetFakePlatform();
    g_fake.executablePath = in(home, "drop-target");
    g_fake.messageLineLimit = 5;
    dropped.push_back(list);
    EXPECT_EQ(runDropTarget(nullptr, dropped), ExitCode::kInputFailed);
    EXPECT_EQ(readNamed(list), "\xEF\xBB\xBF" + crlf);
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_EQ(g_fake.boxes[0].text.find(list + " 里"), std::string::npos);
}

#ifndef _WIN32
// The list beside the texts' files is written as they are: a link under its
// name is replaced, and the file it reaches stays as it was.
TEST_F(DropTarget, TheListOfFailuresReplacesALinkUnderItsName) {
    g_fake.messageLineLimit = 1;
    ScratchDir outside;
    std::string notes = in(outside, "notes.txt");
    writeNamed(notes, "my notes");
    ASSERT_TRUE(makeFolders(folder().c_str()));
    std::string list = folder() + kPathSeparator + kDropFailuresName;
    ASSERT_EQ(symlink(notes.c_str(), list.c_str()), 0);
    EXPECT_EQ(runDropTarget(nullptr, {in(texts, "gone-1.txt"), in(texts, "gone-2.txt")}), ExitCode::kInputFailed);
    EXPECT_EQ(readNamed(notes), "my notes");
    FileKind kind;
    ASSERT_TRUE(findFileKind(list.c_str(), kind));
    EXPECT_EQ(kind, kRegularFile);
    EXPECT_EQ(readNamed(list).find("\xEF\xBB\xBF"), 0u);
    struct stat info;
    ASSERT_EQ(lstat(list.c_str(), &info), 0);
    EXPECT_FALSE(S_ISLNK(info.st_mode));
}
#endif

// Inside an archive opened without unpacking it, it says to unpack it first.
TEST_F(DropTarget, SaysWhereItLookedForTheLists) {
    ScratchDir alone;
    for (bool archive : {false, true}) {
        SCOPED_TRACE(archive ? "inside an archive" : "unpacked");
        resetFakePlatform();
        g_fake.executablePath = in(alone, "drop-target");
        g_fake.runsInsideArchive = archive;
        EXPECT_EQ(runDropTarget(nullptr, {in(texts, "Tom&Jerry.txt")}), ExitCode::kInputFailed);
        ASSERT_EQ(g_fake.boxes.size(), 1u);
        EXPECT_TRUE(g_fake.boxes[0].failure);
        std::string expected = "在 " + alone.path() +
                               " 里找不到或无法读取词汇表 Grade_4.txt 和 Grade_6.txt。"
                               "拖放入口须与这两个词汇表放在同一个文件夹里。";
        if (archive) expected += std::string("\n") + builtInString(kDropUnpackFirstText);
        EXPECT_EQ(g_fake.boxes[0].text, expected);
        FileKind kind;
        EXPECT_FALSE(findFileKind(folder().c_str(), kind));
        EXPECT_TRUE(g_fake.openedDocuments.empty());
    }
}

// Beside lists but without the exam ladder, or with a damaged one, it names
// the file and writes nothing.
TEST_F(DropTarget, NamesAMissingOrDamagedLadder) {
    for (bool present : {false, true}) {
        SCOPED_TRACE(present ? "damaged" : "missing");
        resetFakePlatform();
        g_fake.executablePath = in(home, "drop-target");
        std::remove(in(home, "ladder.txt").c_str());
        if (present) writeNamed(in(home, "ladder.txt"), "lexorin-ladder 2\t1\t0\t00000000\nx\n");
        EXPECT_EQ(runDropTarget(nullptr, {in(texts, "Tom&Jerry.txt")}), ExitCode::kInputFailed);
        ASSERT_EQ(g_fake.boxes.size(), 1u);
        EXPECT_TRUE(g_fake.boxes[0].failure);
        EXPECT_EQ(g_fake.boxes[0].text, ladderFaultText(present ? LadderFault::Damaged : LadderFault::Unreadable,
                                                        in(home, "ladder.txt"), 0));
        FileKind kind;
        EXPECT_FALSE(findFileKind(folder().c_str(), kind));
        EXPECT_TRUE(g_fake.openedDocuments.empty());
    }
}

TEST_F(DropTarget, WithoutTextsSaysWhatToDo) {
    EXPECT_EQ(runDropTarget(nullptr, {}), ExitCode::kRefused);
    ASSERT_EQ(g_fake.boxes.size(), 1u);
    EXPECT_EQ(g_fake.boxes[0].text, builtInString(kDropUsageText));
    EXPECT_FALSE(g_fake.boxes[0].failure);
    EXPECT_TRUE(g_fake.openedDocuments.empty());
}

}  // namespace
