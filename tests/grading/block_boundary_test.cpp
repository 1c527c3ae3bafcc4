// The pass takes the text in blocks of TextReader::kBlockSize bytes; words,
// runs of spaces and escapes that straddle a block's end must come out as if
// the text were one piece.
#include <gtest/gtest.h>

#include <string>

#include "tests/grading/grading_fixture.h"
#include "text/text_file.h"

namespace {

std::string repeat(const std::string& unit, size_t times) {
    std::string out;
    out.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i) out += unit;
    return out;
}

// The expected page shows how each kind of piece is treated: a level 4 word stays plain, a level 6
// word is green, any other word is red, and a space becomes &nbsp; only when it has a neighbouring
// space.
TEST(GradeTextBlocks, EveryPlaceOfAUnitOnABlockBoundaryGivesTheSamePage) {
    SortedStringList level4 = wordList({"cat"});
    SortedStringList level6 = wordList({"dog"});
    // An odd length, so that over three blocks every byte of the unit, and
    // every pair of neighbours, falls once on the end of a block.
    const std::string unit = "Cat  dog\"x&\n \xb0\xa1zz<yy> internationalization ";
    const std::string page = "Cat&nbsp;&nbsp;" + green("dog") + "&quot;" + red("x") + "&amp;<br>\n \xb0\xa1" +
                             red("zz") + "&lt;" + red("yy") + "&gt; " + red("internationalization") + " ";
    ASSERT_EQ(unit.size() % 2, 1u);
    // The division rounds down, so adding one makes the text longer than three blocks.
    size_t times = 3 * TextReader::kBlockSize / unit.size() + 1;
    Graded g = gradeBytes(repeat(unit, times), level4, level6);
    EXPECT_EQ(g.result, kGradeDone);
    EXPECT_TRUE(g.page == onDisk(repeat(page, times)));  // not printed when it fails: too long
    // However often a word occurs and however it is capitalised, it is listed once, in lower case.
    EXPECT_EQ(g.level4, "cat\r\n");
    EXPECT_EQ(g.level6, "dog\r\n");
    EXPECT_EQ(g.other, "internationalization\r\nx\r\nyy\r\nzz\r\n");
}

TEST(GradeTextBlocks, AWordOrARunOfSpacesLongerThanABlockIsOne) {
    SortedStringList none;
    // Long enough to cover a whole block: after "x " the word runs from offset 2 to 2 * kBlockSize
    // + 4, through all of the second block.
    const size_t n = 2 * TextReader::kBlockSize + 3;
    std::string letters;
    // Cycles through the alphabet with every seventh letter a capital: index 0 gives 'A', 1 gives
    // 'b', 7 gives 'H'. Setting bit 0x20 below then lowers the capitals and leaves the rest alone.
    for (size_t i = 0; i < n; ++i) letters += static_cast<char>((i % 7 ? 'a' : 'A') + i % 26);
    std::string lower = letters;
    for (char& c : lower) c = static_cast<char>(c | 0x20);

    Graded word = gradeBytes("x " + letters + " y", none, none);
    EXPECT_TRUE(word.page == red("x") + " " + red(letters) + " " + red("y"));
    EXPECT_TRUE(word.other == lower + "\r\nx\r\ny\r\n");

    Graded spaces = gradeBytes("x" + std::string(n, ' ') + "y", none, none);
    EXPECT_TRUE(spaces.page == red("x") + repeat("&nbsp;", n) + red("y"));

    // Here nothing follows the word, so the end of the text has to finish it.
    Graded tail = gradeBytes(std::string(n, ' ') + letters, none, none);
    EXPECT_TRUE(tail.page == repeat("&nbsp;", n) + red(letters));
}

TEST(GradeTextBlocks, ASingleSpaceOrAWordAtABlocksEndIsFinishedInTheNext) {
    SortedStringList level4 = wordList({"cat"});
    SortedStringList none;
    const size_t block = TextReader::kBlockSize;
    // The dots place the boundary: block - 1 of them put the next character on the block's last
    // byte, block - 2 leave "CA" before the end and "T" after it, and block - 3 make "cat" fill
    // the last three bytes.
    struct Case {
        const char* name;
        std::string input;
        std::string page;
    } cases[] = {
        {"one space ends the block", std::string(block - 1, '.') + " cat", std::string(block - 1, '.') + " cat"},
        {"two spaces across the end", std::string(block - 1, '.') + "  cat",
         std::string(block - 1, '.') + "&nbsp;&nbsp;cat"},
        {"a word across the end", std::string(block - 2, '.') + "CAT.", std::string(block - 2, '.') + "CAT."},
        {"a word ends the block, a space follows", std::string(block - 3, '.') + "cat cat",
         std::string(block - 3, '.') + "cat cat"},
        {"a word ends the block, an escape follows", std::string(block - 3, '.') + "cat&",
         std::string(block - 3, '.') + "cat&amp;"},
        {"a word ends the text at a block's end", std::string(block - 3, '.') + "cat", std::string(block - 3, '.') + "cat"},
        {"spaces end the text at a block's end", std::string(block - 2, '.') + "  ",
         std::string(block - 2, '.') + "&nbsp;&nbsp;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Graded g = gradeBytes(c.input, level4, none);
        EXPECT_TRUE(g.page == onDisk(c.page));
        // The only word is "cat", a level 4 word, so a word cut at the boundary would show up here
        // as unlisted pieces such as "ca" and "t".
        EXPECT_EQ(g.other, "");
    }
}

}  // namespace
