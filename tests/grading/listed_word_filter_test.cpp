#include "grading/listed_word_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grading/listed_word.h"
#include "tests/grading/grading_fixture.h"
#include "tests/test_files.h"
#include "text/word_list.h"

namespace {

// Words made from the list's own entries with every ending the rules know,
// doubled letters and changed last letters, besides plain letter runs: the
// filter must never say no where isListedWord says yes.
std::vector<std::string> trialWords(const SortedStringList& list) {
    static const char* const kEndings[] = {"",   "s",  "es",  "ies", "ves", "ly", "ily", "lly", "ed",
                                           "er", "or", "ing", "ying", "d",  "r",  "e",  "y"};
    std::vector<std::string> words;
    for (uint32_t i = 0; i < list.count; i += 3) {
        std::string entry = list.at(i)->text() ? list.at(i)->text() : "";
        if (entry.empty()) continue;
        for (const char* ending : kEndings) {
            words.push_back(entry + ending);
            words.push_back(entry + entry.back() + ending);  // a doubled last letter
            words.push_back(entry.substr(0, entry.size() - 1) + ending);  // empty, once: the empty text
        }
    }
    uint64_t state = 99;
    for (int i = 0; i < 20000; ++i) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        std::string word;
        for (size_t k = 0, n = 1 + (state >> 61); k < n; ++k) word += static_cast<char>('a' + (state >> (8 * k + 3)) % 26);
        words.push_back(word);
    }
    return words;
}

TEST(ListedWordFilter, SaysNoOnlyWhereIsListedWordSaysNo) {
    for (const char* name : {"Grade_4.txt", "Grade_6.txt"}) {
        SCOPED_TRACE(name);
        SortedStringList list;
        ASSERT_TRUE(loadWordList(list, sourcePath(std::string("data/") + name).c_str()));
        ListedWordFilter filter(list);
        int listed = 0;
        for (const std::string& word : trialWords(list)) {
            bool expected = isListedWord(word.c_str(), list);
            ASSERT_EQ(filter.mayHold(word.c_str()), expected) << word;
            listed += expected;
        }
        EXPECT_GT(listed, 1000);
    }
}

TEST(ListedWordFilter, OfTwoListsSaysNoOnlyWhereTheWordIsInNeither) {
    SortedStringList level4, level6;
    ASSERT_TRUE(loadWordList(level4, sourcePath("data/Grade_4.txt").c_str()));
    ASSERT_TRUE(loadWordList(level6, sourcePath("data/Grade_6.txt").c_str()));
    ListedWordFilter filter(level4, level6);
    int inLevel4 = 0, inLevel6Only = 0;
    for (const SortedStringList* source : {&level4, &level6}) {
        for (const std::string& word : trialWords(*source)) {
            bool four = isListedWord(word.c_str(), level4);
            bool six = isListedWord(word.c_str(), level6);
            ASSERT_EQ(filter.mayHold(word.c_str()), four || six) << word;
            if (four || six) {
                ASSERT_LE(word.size(), filter.longestListed()) << word;
            }
            inLevel4 += four;
            inLevel6Only += six && !four;
        }
    }
    // Both lists take part: words of each are let through.
    EXPECT_GT(inLevel4, 1000);
    EXPECT_GT(inLevel6Only, 1000);
}

TEST(ListedWordFilter, KeepsBlankAndOddEntriesApart) {
    // A blank line, a trailing space and upper case are entries of their own;
    // only the exact lower-case entries can match a word.
    SortedStringList list = wordList({"", "cat ", "Dog", "fox"});
    ListedWordFilter filter(list);
    EXPECT_FALSE(filter.mayHold("cat"));
    EXPECT_FALSE(filter.mayHold("dog"));
    EXPECT_TRUE(filter.mayHold("foxes"));
    EXPECT_FALSE(filter.mayHold("fo"));
}

}  // namespace
