/*
 * Checks that a word file becomes a sorted list and that a word is found in it by exact match.
 * Loading splits the file at line feeds, in pieces of at most 1023 bytes, and sorts the new
 * entries together with those already there. The search gives the index of the first equal entry
 * or -1 and relies on that sorted order, so tests that fill a list by hand append in order. The
 * last test runs both steps on the shipped lists.
 */
#include "text/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/test_files.h"

namespace {

typedef std::vector<std::string> Texts;

// An empty entry has a null text, which a std::string cannot be made from, so it is shown as "".
Texts texts(const StringList& list) {
    Texts out;
    for (uint32_t i = 0; i < list.count; ++i) out.push_back(list.at(i)->text() ? list.at(i)->text() : "");
    return out;
}

// The entries are copied out before the list and its scratch folder go away.
Texts loaded(const std::string& bytes) {
    ScratchDir dir;
    writeBytes(dir.file("list.txt"), bytes);
    SortedStringList list;
    EXPECT_TRUE(loadWordList(list, dir.file("list.txt").c_str()));
    return texts(list);
}

TEST(LoadWordList, LinesBecomeSortedEntries) {
    // Read as 1023 and 977 bytes, two entries. The shorter one sorts first, being the beginning of
    // the longer.
    std::string line2000(2000, 'x');
    // The piece is full before its LF is read, so the LF alone makes an empty entry and the end of
    // the file makes another: two in front of the text. A line of 1022 bytes still has room for
    // its LF and gives just one.
    std::string line1023(1023, 'y');
    struct Case {
        const char* name;
        std::string bytes;
        // In sorted order, not file order. What follows the last LF counts as a line even when it
        // is empty: "dog\ncat\n" has three, and the empty one sorts to the front.
        Texts expected;
    } cases[] = {
        {"final LF adds an empty entry", "dog\ncat\n", {"", "cat", "dog"}},
        {"no final LF", "dog\ncat", {"cat", "dog"}},
        {"empty file", "", {""}},
        {"CR LF as LF", "dog\r\ncat\r\n", {"", "cat", "dog"}},
        {"lone CR stays in the entry", "a\rb\nc\r", {"a\rb", "c\r"}},
        {"no trimming", "cat \n\tdog", {"\tdog", "cat "}},
        {"blank lines", "\n\n\nant\nbee\ncat\n", {"", "", "", "", "ant", "bee", "cat"}},
        {"repeats kept", "b\na\nb\nb", {"a", "b", "b", "b"}},
        {"0x1A ends the file", "dog\x1A" "cat\n", {"dog"}},
        {"long line in 1023-byte pieces", line2000 + "\n",
         {"", std::string(977, 'x'), std::string(1023, 'x')}},
        {"a whole multiple of 1023", line1023 + "\n", {"", "", line1023}},
        {"CR LF on a 1022-byte line", std::string(1022, 'z') + "\r\n", {"", std::string(1022, 'z')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loaded(c.bytes), c.expected);
    }
}

TEST(LoadWordList, AMissingFileGivesFalseAndLeavesTheList) {
    ScratchDir dir;
    SortedStringList list;
    list.append("kept");
    EXPECT_FALSE(loadWordList(list, dir.file("missing.txt").c_str()));
    EXPECT_FALSE(loadWordList(list, ""));
    EXPECT_FALSE(loadWordList(list, nullptr));
    EXPECT_EQ(texts(list), Texts({"kept"}));
}

TEST(LoadWordList, AReadErrorEndsLoadingWithFalseAndLeavesTheList) {
    // A directory opens on POSIX, and every read of it fails.
    ScratchDir dir;
    SortedStringList list;
    list.append("kept");
    EXPECT_FALSE(loadWordList(list, dir.path().c_str()));
    EXPECT_EQ(texts(list), Texts({"kept"}));
}

// append puts an entry at the end without sorting, so "c" and "0" are out of order until the load
// sorts old and new together.
TEST(LoadWordList, SortsWhatWasThereBefore) {
    ScratchDir dir;
    writeBytes(dir.file("list.txt"), "b\na");
    SortedStringList list;
    list.append("c");
    list.append("0");
    ASSERT_TRUE(loadWordList(list, dir.file("list.txt").c_str()));
    EXPECT_EQ(texts(list), Texts({"0", "a", "b", "c"}));
}

int findIn(const std::string& fileBytes, const char* word) {
    ScratchDir dir;
    writeBytes(dir.file("list.txt"), fileBytes);
    SortedStringList list;
    EXPECT_TRUE(loadWordList(list, dir.file("list.txt").c_str()));
    return findWord(word, list);
}

TEST(FindWord, ExactMatchesOnly) {
    struct Case {
        std::string file;
        const char* word;
        // An index into the sorted list, with empty entries counted. "\n\n\nant\nbee\ncat\n" has
        // four of them, which puts "ant" at 4. An empty file has one, so "" is found at 0. In the
        // last row a, b and c come before three cats, and the first of those is at 3.
        int expected;
    } cases[] = {
        {"", "cat", -1},
        {"", "", 0},
        {"Cat\n", "cat", -1},
        {"cat \n", "cat", -1},
        {"\n\n\nant\nbee\ncat\n", "ant", 4},
        {"\n\n\nant\nbee\ncat\n", "bee", 5},
        {"\n\n\nant\nbee\ncat\n", "cat", 6},
        {"x\ncat\ny\ncat\nz\ncat\na\nb\nc\nd", "cat", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(findIn(c.file, c.word), c.expected);
    }
}

TEST(FindWord, GivesTheFirstOfEqualEntries) {
    // Equal entries in every position relative to the halving's midpoints.
    for (uint32_t before = 0; before < 40; before += 3) {
        for (uint32_t copies = 1; copies <= 4; ++copies) {
            SortedStringList list;
            // Numbers from 100 to at most 138 have three digits, so the order of appending is the
            // sorted order and the first "m" stands at index before.
            for (uint32_t i = 0; i < before; ++i) list.append(("a" + std::to_string(100 + i)).c_str());
            for (uint32_t i = 0; i < copies; ++i) list.append("m");
            for (uint32_t i = 0; i < 17; ++i) list.append(("z" + std::to_string(100 + i)).c_str());
            EXPECT_EQ(findWord("m", list), static_cast<int>(before));
        }
    }
}

TEST(FindWord, ListsOfEverySizeFindEachEntry) {
    for (uint32_t size : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 1000u}) {
        SortedStringList list;
        // Even numbers only, up to 11998 for 1000 entries. With five digits throughout, text order
        // is number order, and the odd numbers are words that fall between two entries or just
        // after the last.
        for (uint32_t i = 0; i < size; ++i) list.append(("w" + std::to_string(10000 + 2 * i)).c_str());
        for (uint32_t i = 0; i < size; ++i) {
            std::string present = "w" + std::to_string(10000 + 2 * i);
            std::string between = "w" + std::to_string(10000 + 2 * i + 1);
            EXPECT_EQ(findWord(present.c_str(), list), static_cast<int>(i)) << size;
            EXPECT_EQ(findWord(between.c_str(), list), -1) << size;
        }
        EXPECT_EQ(findWord("a", list), -1);
        EXPECT_EQ(findWord("z", list), -1);
        EXPECT_EQ(findWord("", list), -1);
    }
    // A list without entries does not even hold "", unlike one loaded from an empty file.
    SortedStringList empty;
    EXPECT_EQ(findWord("a", empty), -1);
    EXPECT_EQ(findWord("", empty), -1);
}

// Keeps only what ends in an LF: "a\nb\n" gives a and b, while "a\nb" gives just a. The empty
// entry that loadWordList makes after the last LF is thus not among these lines.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    for (size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(bytes.substr(start, end - start));
    return lines;
}

// Each shipped list loads every one of its lines and keeps every headword of
// the syllabus list it was built from, but "given", a form of "give" that the
// level-4 list holds instead.
TEST(ShippedWordLists, LoadAndFindEveryWord) {
    struct Case {
        const char* file;
        const char* headwords;
    } cases[] = {{"data/Grade_4.txt", "data/sources/syllabus/Grade_4.txt"},
                 {"data/Grade_6.txt", "data/sources/syllabus/Grade_6.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SortedStringList list;
        ASSERT_TRUE(loadWordList(list, sourcePath(c.file).c_str()));
        std::vector<std::string> words = linesOf(readBytes(sourcePath(c.file)));
        std::vector<std::string> headwords = linesOf(readBytes(sourcePath(c.headwords)));
        // Without a minimum, an empty headword file would let the loop over it pass with nothing
        // checked.
        ASSERT_GT(headwords.size(), 1000u);
        EXPECT_GT(words.size(), headwords.size());
        EXPECT_EQ(list.count, words.size() + 1);  // the final line feed adds an empty entry
        // The empty entry from the final line feed sorts before the words, and its text is null.
        EXPECT_EQ(list.at(0)->text(), nullptr);
        for (const std::string& word : words) EXPECT_NE(findWord(word.c_str(), list), -1) << word;
        for (const std::string& word : headwords)
            if (word != "given") {
                EXPECT_NE(findWord(word.c_str(), list), -1) << word;
            }
        // "Abandon" and "abandonx" are there for the exact match: neither another case nor a
        // longer word may count as found.
        for (const char* absent : {"qwerty", "zzzzz", "aaaaa", "Abandon", "abandonx"})
            EXPECT_EQ(findWord(absent, list), -1) << absent;
    }
}

}  // namespace
