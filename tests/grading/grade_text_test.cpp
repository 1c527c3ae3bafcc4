/*
 * Grades inputs made in memory and compares the found-word files and the page with the exact bytes
 * expected on disk. Cases build their lists with wordList, run gradeBytes or gradeCounted from the
 * fixture, then spell out the expected page: green for level-6 words, red for words in neither
 * list, no markup for level-4 words. The last case calls gradeText directly, because it chooses
 * the paths and the counted output's callback itself.
 */
#include "grading/grade_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/grading/grading_fixture.h"
#include "text/guarded_files.h"

namespace {

TEST(GradeText, TheWorkedExampleToTheByte) {
    SortedStringList level4 = wordList({"read"});
    SortedStringList level6 = wordList({"abandon"});
    // The two spaces before the ampersand become two nbsp entities, while the single space after
    // it stays a plain space. The line feed gives a br tag and then CR LF.
    Graded g = gradeBytes("Read  & abandon qwerty\n", level4, level6);
    EXPECT_EQ(g.result, kGradeDone);
    EXPECT_EQ(g.page, "Read&nbsp;&nbsp;&amp; " + green("abandon") + " " + red("qwerty") + "<br>\r\n");
    EXPECT_EQ(g.level4, "read\r\n");
    EXPECT_EQ(g.level6, "abandon\r\n");
    EXPECT_EQ(g.other, "qwerty\r\n");
}

TEST(GradeText, FoundWordsAreDistinctAndInByteOrder) {
    SortedStringList none;
    Graded g = gradeBytes("Qux quxes, qu QUX.", none, none);
    EXPECT_EQ(g.result, kGradeDone);
    // Qux and QUX fold into one lower-case entry, and qu sorts before qux because a word comes
    // before longer ones it begins. The page still shows each occurrence with its own capitals.
    EXPECT_EQ(g.other, "qu\r\nqux\r\nquxes\r\n");
    EXPECT_EQ(g.page, red("Qux") + " " + red("quxes") + ", " + red("qu") + " " + red("QUX") + ".");
    EXPECT_EQ(g.level4, "");
    EXPECT_EQ(g.level6, "");
}

TEST(GradeText, ClassesAreAskedLevel4FirstAndRecordTheWordAsWritten) {
    // "books" is found through "book"; "reads" is in both lists and counts as level 4.
    SortedStringList level4 = wordList({"book", "read"});
    SortedStringList level6 = wordList({"read", "novel"});
    Graded g = gradeBytes("Books BOOK book reads Novels abc abcd abd b", level4, level6);
    // The file records the word met in the text, in lower case, not the list entry that matched
    // it: Books gives books, while BOOK and book share one line.
    EXPECT_EQ(g.level4, "book\r\nbooks\r\nreads\r\n");
    EXPECT_EQ(g.level6, "novels\r\n");
    EXPECT_EQ(g.other, "abc\r\nabcd\r\nabd\r\nb\r\n");
    EXPECT_EQ(g.page, "Books BOOK book reads " + green("Novels") + " " + red("abc") + " " + red("abcd") +
                          " " + red("abd") + " " + red("b"));
}

TEST(GradeText, WordsUpToTheLongestListableAreAskedOfTheLists) {
    // With "stop" the longest entry, "stopping" has the most letters a listed
    // word can have; each longer one is in neither list.
    SortedStringList level4 = wordList({"go", "stop"});
    SortedStringList level6 = wordList({"run"});
    std::string huge(300000, 'z');  // carried over blocks and pieces
    // stopping is stop with its last letter doubled plus ing, 4 + 1 + 3 = 8 letters; STOPPINGS and
    // stoppingx have 9. running comes from run in the same way.
    Graded g = gradeBytes("Stopping STOPPINGS running stoppingx " + huge + ".", level4, level6);
    EXPECT_EQ(g.result, kGradeDone);
    EXPECT_EQ(g.level4, "stopping\r\n");
    EXPECT_EQ(g.level6, "running\r\n");
    EXPECT_EQ(g.other, "stoppings\r\nstoppingx\r\n" + huge + "\r\n");
    EXPECT_EQ(g.page, "Stopping " + red("STOPPINGS") + " " + green("running") + " " + red("stoppingx") + " " +
                          red(huge) + ".");
}

TEST(GradeText, TranscribesEveryByteByTheTable) {
    SortedStringList level4 = wordList({"cat", "dog"});
    SortedStringList none;
    struct Case {
        const char* name;
        std::string input;  // raw bytes on disk
        std::string page;   // as written, before LF becomes CR LF
    } cases[] = {
        {"empty input", "", ""},
        {"one space at the end", "cat ", "cat "},
        {"three spaces at the end", "cat   ", "cat&nbsp;&nbsp;&nbsp;"},
        {"one space before a line feed", "cat \n", "cat <br>\n"},
        {"two spaces before a line feed", "cat  \n", "cat&nbsp;&nbsp;<br>\n"},
        {"spaces at the start", "  cat", "&nbsp;&nbsp;cat"},
        {"one space at the start", " cat", " cat"},
        {"spaces only", "    ", "&nbsp;&nbsp;&nbsp;&nbsp;"},
        {"a tab is no space", "cat \t dog", "cat \t dog"},
        {"escapes", "\"<cat>\" & dog", "&quot;&lt;cat&gt;&quot; &amp; dog"},
        {"apostrophe and hyphen split words", "cat's dog-cat", "cat'" + red("s") + " dog-cat"},
        {"digits and underscore split words", "cat1dog_cat", "cat1dog_cat"},
        {"a lone CR is copied", "cat\rdog", "cat\rdog"},
        {"CR LF reads as one line feed", "cat\r\ndog\r\n", "cat<br>\ndog<br>\n"},
        {"0x1A ends the input", "cat\x1A" "dog\n", "cat"},
        {"NUL is copied", std::string("cat\0dog", 7), std::string("cat\0dog", 7)},
        {"text ends inside a word", "dog cat", "dog cat"},
        {"unlisted words are red", "cats dogx", "cats " + red("dogx")},
        {"high bytes end words and are copied", "\xb5\xc4" "cat\xa1\xa3", "\xb5\xc4" "cat\xa1\xa3"},
        // 0x81 0x63 is one GBK character; its second byte is "c" and starts the word "cog".
        {"a GBK second byte that is a letter joins the word", "\x81" "cog", "\x81" + red("cog")},
        {"a long run of letters is one word", std::string(5000, 'z'), red(std::string(5000, 'z'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graded g = gradeBytes(c.input, level4, none);
        EXPECT_EQ(g.result, kGradeDone);
        // onDisk adds the CR that text-mode output puts before each LF, so the table can use bare
        // LF; a lone CR passes through unchanged.
        EXPECT_EQ(g.page, onDisk(c.page));
    }
}

TEST(GradeText, WordsBesideGbkCharactersAreFound) {
    SortedStringList level4 = wordList({"vocabulary"});
    SortedStringList level6 = wordList({"phrase"});
    // "请注意vocabulary和phrase。" in GBK; "和" is 0xBA 0xCD.
    Graded g = gradeBytes("\xc7\xeb\xd7\xa2\xd2\xe2vocabulary\xba\xcdphrase\xa1\xa3", level4, level6);
    EXPECT_EQ(g.level4, "vocabulary\r\n");
    EXPECT_EQ(g.level6, "phrase\r\n");
    EXPECT_EQ(g.other, "");
    // Every byte of these GBK characters is 0x80 or above, so none joins the word beside it. The
    // literal needs no break after the escapes e2 and cd because v and p are not hex digits; a
    // letter from a to f there would be read into the escape.
    EXPECT_EQ(g.page, "\xc7\xeb\xd7\xa2\xd2\xe2vocabulary\xba\xcd" + green("phrase") + "\xa1\xa3");
}

TEST(GradeText, AnEmptyInputGivesFourEmptyFiles) {
    SortedStringList none;
    Graded g = gradeBytes("", none, none);
    EXPECT_EQ(g.result, kGradeDone);
    EXPECT_EQ(g.level4 + g.level6 + g.other + g.page, "");
}

TEST(GradeText, ASecondRunStartsAfresh) {
    SortedStringList level4 = wordList({"cat"});
    SortedStringList none;
    Graded first = gradeBytes("cat dog", level4, none);
    // If found words outlived a run, dog would turn up in second.other and cat in second.level4.
    Graded second = gradeBytes("bird", level4, none);
    EXPECT_EQ(first.other, "dog\r\n");
    EXPECT_EQ(second.other, "bird\r\n");
    EXPECT_EQ(second.level4, "");
}

}  // namespace

namespace {

typedef std::vector<std::pair<std::string, uint64_t>> Counts;

TEST(GradeText, CountsEveryOccurrenceOfEachWordInItsClass) {
    SortedStringList level4 = wordList({"book", "read"});
    SortedStringList level6 = wordList({"novel"});
    CountedRun run = gradeCounted("Book book BOOK, read novels qux Qux reads\r\nBooks book", level4, level6);
    EXPECT_EQ(run.result, kGradeDone);
    // 41 bytes up to the end of reads, 1 for the line break and 10 for the second line make 52;
    // the file on disk has 53.
    EXPECT_EQ(run.bytes, 52u);  // CR LF as one byte
    // book counts Book, book, BOOK and the last word of the text; books and reads are entries of
    // their own.
    EXPECT_EQ(run.words[kLevel4], (Counts{{"book", 4}, {"books", 1}, {"read", 1}, {"reads", 1}}));
    EXPECT_EQ(run.words[kLevel6], (Counts{{"novels", 1}}));
    EXPECT_EQ(run.words[kOther], (Counts{{"qux", 2}}));
    EXPECT_EQ(run.written, "made\r\n");
}

// The counted output's path may be neither the input nor the page. Such a run must end with
// kGradeOutputFailed before the callback is called and before either file changes, so both are
// read back.
TEST(GradeText, ACountedOutputIsCheckedAsTheOthersAre) {
    SortedStringList none;
    ScratchDir dir;
    writeBytes(dir.file("in.txt"), "words");
    std::string input = dir.file("in.txt"), page = dir.file("page.htm");
    for (const std::string& clash : {input, page}) {
        bool called = false;
        CountedOutput counted;
        counted.path = clash.c_str();
        // Sets the flag and returns true, so a call would be noticed and the failure cannot come
        // from the callback itself.
        counted.write = [&called](TextWriter&, const TextCounts&) { return called = true; };
        writeBytes(page, "old page");
        EXPECT_EQ(gradeText(input.c_str(), dir.file("a").c_str(), dir.file("b").c_str(), dir.file("c").c_str(),
                            page.c_str(), none, none, WordListFiles(), &counted),
                  kGradeOutputFailed);
        EXPECT_FALSE(called);
        EXPECT_EQ(readBytes(input), "words");
        EXPECT_EQ(readBytes(page), "old page");
    }
    // An output that cannot be made fails the run as a failed write does.
    CountedOutput failing;
    std::string reportPath = dir.file("r.json");
    failing.path = reportPath.c_str();
    // Returning false gives kGradeWriteFailed, a different result from the kGradeOutputFailed of a
    // clashing path.
    failing.write = [](TextWriter&, const TextCounts&) { return false; };
    EXPECT_EQ(gradeText(input.c_str(), dir.file("a").c_str(), dir.file("b").c_str(), dir.file("c").c_str(),
                        page.c_str(), none, none, WordListFiles(), &failing),
              kGradeWriteFailed);
}

}  // namespace
