// The shipped lists against the syllabus headwords they were built from: the
// irregular forms, contraction pieces, other spellings and regular forms they
// add are graded at the level of their headwords, and no headword grades
// otherwise than it did with the headwords alone, but the few that the lists
// move on purpose.
#include <gtest/gtest.h>

#include <string>

#include "grading/listed_word.h"
#include "tests/test_files.h"
#include "text/word_list.h"

namespace {

struct Lists {
    SortedStringList level4;
    SortedStringList level6;
    Lists(const char* level4File, const char* level6File) {
        EXPECT_TRUE(loadWordList(level4, sourcePath(level4File).c_str()));
        EXPECT_TRUE(loadWordList(level6, sourcePath(level6File).c_str()));
    }
    int grade(const char* word) const {
        return isListedWord(word, level4) ? 4 : isListedWord(word, level6) ? 6 : 0;
    }
};

const Lists& headwords() {
    static const Lists lists("data/sources/syllabus/Grade_4.txt", "data/sources/syllabus/Grade_6.txt");
    return lists;
}

const Lists& shipped() {
    static const Lists lists("data/Grade_4.txt", "data/Grade_6.txt");
    return lists;
}

TEST(ShippedLists, AddFormsTheSuffixRulesCannotReach) {
    struct Case {
        const char* word;
        int level;
    } cases[] = {
        {"was", 4}, {"were", 4}, {"are", 4}, {"been", 4}, {"children", 4}, {"men", 4},
        {"women", 4}, {"went", 4}, {"written", 4}, {"tried", 4}, {"an", 4}, {"cannot", 4},
        {"don", 4}, {"t", 4}, {"s", 4}, {"ll", 4}, {"ve", 4}, {"re", 4}, {"d", 4}, {"m", 4},
        {"clung", 6}, {"stimuli", 6}, {"criteria", 6}, {"withheld", 6}, {"laymen", 6},
        // the other spelling of a headword
        {"colour", 4}, {"behaviour", 4}, {"catalogue", 4}, {"licence", 4}, {"recognise", 4},
        {"programme", 4}, {"dialogue", 4}, {"marvellous", 4}, {"offence", 6},
        // comparisons and adverbs of adjective headwords, plurals of reached forms
        {"greatest", 4}, {"latest", 4}, {"nearest", 4}, {"lowest", 4}, {"happier", 4},
        {"automatically", 4}, {"specifically", 4}, {"terribly", 4}, {"reasonably", 4},
        {"developers", 4}, {"warnings", 4}, {"viewers", 4}, {"servers", 4}, {"sayings", 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(headwords().grade(c.word), 0) << c.word;
        EXPECT_EQ(shipped().grade(c.word), c.level) << c.word;
    }
}

// What the lists move on purpose: a level-6 headword that is a form of a
// level-4 one, and the other spelling of a level-4 headword that the suffix
// rules took to level 6 through another word (humor, through hum).
struct Move {
    const char* word;
    int before;
    int after;
};
const Move kMoves[] = {{"given", 6, 4}, {"givens", 6, 4}, {"humor", 6, 4}};

TEST(ShippedLists, MoveOnlyWhatTheyMeanTo) {
    for (const Move& m : kMoves) {
        EXPECT_EQ(headwords().grade(m.word), m.before) << m.word;
        EXPECT_EQ(shipped().grade(m.word), m.after) << m.word;
    }
}

// "given" moves with every form the suffix rules make of it.
bool movedOnPurpose(const std::string& word) { return word == "humor" || word.rfind("given", 0) == 0; }

TEST(ShippedLists, GradeEveryHeadwordAsTheHeadwordsAloneDo) {
    int checked = 0;
    for (const SortedStringList* list : {&headwords().level4, &headwords().level6}) {
        for (uint32_t i = 0; i < list->count; ++i) {
            const char* word = list->at(i)->text();
            if (!word) continue;
            static const char* const kEndings[] = {"", "s", "es", "ed", "er", "ing", "ly"};
            for (const char* ending : kEndings) {
                std::string form = std::string(word) + ending;
                if (movedOnPurpose(form)) continue;
                ASSERT_EQ(shipped().grade(form.c_str()), headwords().grade(form.c_str())) << form;
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 40000);
}

// "lit" is a form of "light", but listed it would also reach "litter", a
// level-6 headword, through the doubled-letter rule; so it is left out.
TEST(ShippedLists, LeaveOutAFormThatWouldMoveALevel6Word) {
    EXPECT_EQ(headwords().grade("litter"), 6);
    EXPECT_EQ(shipped().grade("litter"), 6);
    EXPECT_EQ(shipped().grade("lit"), 0);
}

}  // namespace
