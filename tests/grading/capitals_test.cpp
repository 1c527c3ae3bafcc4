// How each word of the other class was written where it stood: the pass
// takes note of a first letter in lower case, and of a capital where no
// sentence begins, so that the report can tell names from the common words
// that only start sentences. The notes are the same for any number of
// helpers, wherever the pieces of the text are cut.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/grading/grading_fixture.h"
#include "text/text_file.h"

namespace {

typedef std::vector<std::pair<std::string, unsigned>> Capitals;

const unsigned kLower = kWrittenLower;
const unsigned kInside = kCapitalInside;

struct Case {
    const char* name;
    std::string text;
    Capitals expected;  // every other word of the text, in byte order
};

TEST(Capitals, ThePassNotesHowEachOtherWordWasWritten) {
    SortedStringList level4 = wordList({"a", "and", "care", "is", "the"});
    SortedStringList level6 = wordList({"rare"});
    const std::vector<Case> cases = {
        {"capitalised inside a sentence", "Margaret is here, Margaret and Willow.",
         {{"here", kLower}, {"margaret", kInside}, {"willow", kInside}}},
        {"only at sentence starts", "Meticulous care. Meticulous is! Meticulous? Meticulous: Meticulous",
         {{"meticulous", 0}}},
        {"at the start of a line and after CR LF", "a\nZed a\r\nZed", {{"zed", 0}}},
        {"after opening quotes, brackets and emphasis", "a. \"(Zed a. *_Zed a.\t'[{-Zed", {{"zed", 0}}},
        {"a quote or bracket inside a sentence", "a, (Zed a \"Zed", {{"zed", kInside}}},
        {"after a digit, a comma or a byte beyond ASCII", "3 Zed, Yon \xb0\xa1Xu",
         {{"xu", kInside}, {"yon", kInside}, {"zed", kInside}}},
        {"in both cases", "the willow and Willow", {{"willow", kLower | kInside}}},
        {"in lower case at a sentence start", "willow. Willow", {{"willow", kLower}}},
        {"all capitals, and a capital after the first letter", "ZED a ZED, zED", {{"zed", kLower | kInside}}},
        {"listed words are not noted", "The Rare care of Ann", {{"ann", kInside}, {"of", kLower}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (unsigned helpers : {0u, 2u}) {
            CountedRun run = gradeCounted(c.text, level4, level6, helpers);
            ASSERT_EQ(run.result, kGradeDone);
            EXPECT_EQ(run.capitals, c.expected);
        }
    }
}

// The first word of a reader's block, and of a piece a helper grades, takes
// its sentence from the bytes before: a sentence's end there, or none.
TEST(Capitals, AWordAtABlocksStartTakesItsSentenceFromTheBlockBefore) {
    SortedStringList level4 = wordList({"ab"});
    SortedStringList level6 = wordList({});
    const size_t block = TextReader::kBlockSize;
    struct Before {
        std::string bytes;  // end the first block
        unsigned zed;
    };
    const std::vector<Before> befores = {{". \"", 0}, {", \"", kInside}, {".", 0}, {",", kInside},
                                         {"\n(", 0},  {"ab", kLower},    {"ab ", kInside}};
    for (const Before& before : befores) {
        SCOPED_TRACE(before.bytes);
        std::string text;
        while (text.size() + 3 + before.bytes.size() <= block) text += "ab ";
        text += std::string(block - before.bytes.size() - text.size(), ' ');
        text += before.bytes + "Zed ab. ab" + std::string(block, ' ') + "ab.";
        ASSERT_EQ(text.find("Zed"), block);
        for (unsigned helpers : {0u, 1u, 3u}) {
            SCOPED_TRACE(helpers);
            CountedRun run = gradeCounted(text, level4, level6, helpers);
            ASSERT_EQ(run.result, kGradeDone);
            // "abZed" is one word where the block before ends in letters.
            std::string word = before.bytes == "ab" ? "abzed" : "zed";
            EXPECT_EQ(run.capitals, (Capitals{{word, before.zed}}));
        }
    }
}

// A run of openers so long that the reader's blocks hold nothing else: the
// state goes on through them.
TEST(Capitals, TheSentenceGoesOnThroughBlocksOfOpeners) {
    SortedStringList level4 = wordList({"ab"});
    SortedStringList level6 = wordList({});
    const size_t block = TextReader::kBlockSize;
    for (const char* end : {".", ","}) {
        SCOPED_TRACE(end);
        std::string text = std::string("ab") + end + std::string(3 * block + 7, '"') + "Zed";
        for (unsigned helpers : {0u, 2u}) {
            CountedRun run = gradeCounted(text, level4, level6, helpers);
            ASSERT_EQ(run.result, kGradeDone);
            EXPECT_EQ(run.capitals, (Capitals{{"zed", *end == '.' ? 0u : kInside}}));
        }
    }
}

}  // namespace
