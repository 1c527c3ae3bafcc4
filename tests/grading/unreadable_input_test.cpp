// An input that opens but cannot be read at all, as a directory does on POSIX,
// is refused like one that cannot be opened: before any output is created or
// truncated, so the user's old outputs survive the failed run.
#include <gtest/gtest.h>

#include <string>

#include "grading/grade_text.h"
#include "tests/grading/grading_fixture.h"
#include "text/text_file.h"
#include "text/word_list.h"
#include "text/guarded_files.h"

namespace {

TEST(UnreadableInput, ADirectoryIsNoWordList) {
    ScratchDir dir;
    SortedStringList list;
    list.append("kept");
    EXPECT_FALSE(loadWordList(list, dir.path().c_str()));
    ASSERT_EQ(list.count, 1u);
}

TEST(UnreadableInput, ADirectoryAsInputLeavesEveryOutputAsItWas) {
    ScratchDir dir;
    std::string outputs[4] = {dir.file("l4.txt"), dir.file("l6.txt"), dir.file("other.txt"),
                              dir.file("page.htm")};
    for (int k = 0; k < 3; ++k) writeBytes(outputs[k], "old " + std::to_string(k));
    SortedStringList level4 = wordList({"read"});
    SortedStringList level6 = wordList({"abandon"});
    EXPECT_EQ(gradeText(dir.path().c_str(), outputs[0].c_str(), outputs[1].c_str(), outputs[2].c_str(),
                        outputs[3].c_str(), level4, level6, WordListFiles()),
              kGradeInputFailed);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(readBytes(outputs[k]), "old " + std::to_string(k)) << k;
    EXPECT_FALSE(fileExists(outputs[3]));
}

// Reading one byte ahead at open changes nothing in what is read.
TEST(UnreadableInput, ShortFilesReadAsBefore) {
    ScratchDir dir;
    const std::string cases[][2] = {{"", ""}, {"a", "a"}, {"\r", "\r"}, {"\r\n", "\n"}, {"\x1A" "b", ""}};
    for (const auto& c : cases) {
        writeBytes(dir.file("in"), c[0]);
        TextReader reader;
        ASSERT_TRUE(reader.open(dir.file("in").c_str()));
        std::string read;
        for (int b; (b = reader.get()) >= 0;) read += static_cast<char>(b);
        EXPECT_EQ(read, c[1]);
        EXPECT_TRUE(reader.atEnd());
        EXPECT_FALSE(reader.failed());
    }
}

}  // namespace
