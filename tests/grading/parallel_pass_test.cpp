#include "grading/parallel_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/grading/grading_fixture.h"
#include "tests/test_files.h"

namespace {

struct Result {
    std::string page;
    std::vector<std::string> words[3];
};

// The text graded by one GradingPass, block after block, as the reader gives them.
Result gradeInOnePass(const std::string& path, const SortedStringList& level4, const SortedStringList& level6) {
    TextReader input;
    EXPECT_TRUE(input.open(path.c_str()));
    PageBuffer page;
    GradingPass pass(page, level4, level6);
    Result r;
    const unsigned char* data;
    size_t size;
    while (input.nextBlock(data, size)) {
        pass.take(data, size);
        r.page.append(page.data(), page.size());
        page.clear();
    }
    pass.finish();
    r.page.append(page.data(), page.size());
    for (int c = 0; c < 3; ++c)
        for (const WordView& w : pass.words().sortedWords(c)) r.words[c].emplace_back(w.bytes, w.length);
    return r;
}

Result gradeInParallel(const std::string& path, const std::string& pagePath, const SortedStringList& level4,
                       const SortedStringList& level6, unsigned threads) {
    TextReader input;
    EXPECT_TRUE(input.open(path.c_str()));
    TextWriter page;
    EXPECT_TRUE(page.open(pagePath.c_str()));
    ParallelPass pass(level4, level6, threads);
    EXPECT_TRUE(pass.run(input, page));
    EXPECT_TRUE(page.close());
    Result r;
    r.page = readBytes(pagePath);
    for (int c = 0; c < 3; ++c)
        for (const WordView& w : pass.foundWords(c)) r.words[c].emplace_back(w.bytes, w.length);
    return r;
}

// A text of many blocks: words of all lengths and cases, runs of spaces,
// escapes, high bytes and CR LF, so that pieces are cut in all kinds of places
// and the same words turn up in the pieces of different threads.
std::string mixedText(size_t size, uint64_t seed) {
    static const char* const kPieces[] = {" ", "  ", "     ", ", ", ".\r\n", "\n\n", "&", "<", "\"", "\xb0\xa1", "\t"};
    std::string text;
    while (text.size() < size) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        size_t length = 1 + (seed >> 60) + ((seed >> 56) & 1) * 20;
        for (size_t k = 0; k < length; ++k) {
            char c = static_cast<char>('a' + ((seed >> (k % 23)) % 7));
            text += (seed >> 40) % 5 == 0 ? static_cast<char>(c - 'a' + 'A') : c;
        }
        text += kPieces[(seed >> 33) % (sizeof kPieces / sizeof *kPieces)];
    }
    return text;
}

TEST(ParallelPass, WritesWhatOnePassWritesAndMergesTheFoundWords) {
    SortedStringList level4 = wordList({"a", "ab", "bad", "cab"});
    SortedStringList level6 = wordList({"dead", "faced", "d", "ee"});
    for (unsigned threads : {1u, 3u, 4u}) {
        SCOPED_TRACE(threads);
        ScratchDir dir;
        writeBytes(dir.file("in.txt"), mixedText(5 * TextReader::kBlockSize + 77, threads));
        Result one = gradeInOnePass(dir.file("in.txt"), level4, level6);
        Result many = gradeInParallel(dir.file("in.txt"), dir.file("page.htm"), level4, level6, threads);
        EXPECT_TRUE(many.page == one.page);  // not printed when they differ: too long
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(many.words[c] == one.words[c]) << "class " << c;
        EXPECT_FALSE(one.words[0].empty());
        EXPECT_FALSE(one.words[1].empty());
    }
}

TEST(ParallelPass, ARunTooLongToCutIsGradedOnTheCallingThreadToTheEnd) {
    // After a few pieces a run of letters longer than any piece may be, then
    // more text: from the run on, one pass on the calling thread does the rest.
    SortedStringList level4 = wordList({"cab"});
    SortedStringList none;
    ScratchDir dir;
    std::string text = mixedText(3 * TextReader::kBlockSize, 7);
    text += std::string(ParallelPass::kLongestCut + TextReader::kBlockSize, 'q') + " CAB, ";
    text += mixedText(2 * TextReader::kBlockSize, 8);
    writeBytes(dir.file("in.txt"), text);
    Result one = gradeInOnePass(dir.file("in.txt"), level4, none);
    Result many = gradeInParallel(dir.file("in.txt"), dir.file("page.htm"), level4, none, 4);
    EXPECT_TRUE(many.page == one.page);
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(many.words[c] == one.words[c]) << "class " << c;
}

}  // namespace
