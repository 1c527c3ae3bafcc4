/*
 * Checks the lookup of a word through its base forms at two levels. The lower tests pass
 * tryBaseForms a callback that notes each candidate and accepts at most one chosen by its index,
 * so one table of expected candidates serves both a run in which all are refused and runs that
 * stop at each position. The upper tests ask isListedWord about real lists, where only the final
 * yes or no is visible.
 */
#include "grading/listed_word.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Texts;

// Reaches the callback through its untyped context pointer. The candidates pile up in it, so each
// call of tryBaseForms needs a new one.
struct Recorder {
    Texts tried;
    // The default is the largest size_t, an index no lookup reaches, so every candidate is
    // refused.
    size_t acceptAt = static_cast<size_t>(-1);  // the index of the candidate to accept
};

bool record(const char* candidate, void* context) {
    Recorder& r = *static_cast<Recorder*>(context);
    r.tried.push_back(candidate ? candidate : "");
    // The candidate is already stored, so its index is the size less one: with acceptAt 1, "cats"
    // is refused at size 1 and "cat" accepted at size 2.
    return r.tried.size() - 1 == r.acceptAt;
}

// The exact candidates looked up, in order, when the list holds none of them.
// A cut that would empty the candidate leaves it as it is, and it is then
// looked up again: "s" is tried twice.
const struct {
    const char* word;
    Texts candidates;
} kCandidates[] = {
    {"cats", {"cats", "cat"}},
    {"goes", {"goes", "goe", "go"}},
    {"boxes", {"boxes", "boxe", "box"}},
    {"studies", {"studies", "studie", "studi", "study"}},
    {"leaves", {"leaves", "leave", "leav", "leaf", "leafe"}},
    {"knives", {"knives", "knive", "kniv", "knif", "knife"}},
    {"happily", {"happily", "happil", "happi", "happy", "happye"}},
    {"quickly", {"quickly", "quickl", "quick"}},
    {"only", {"only", "onl", "on"}},
    {"played", {"played", "playe", "play"}},
    {"stopped", {"stopped", "stoppe", "stopp", "stop"}},
    {"studied", {"studied", "studie", "studi"}},
    {"teacher", {"teacher", "teache", "teach"}},
    {"bigger", {"bigger", "bigge", "bigg", "big"}},
    {"actor", {"actor", "acto", "acte", "act"}},
    {"visitor", {"visitor", "visito", "visite", "visit"}},
    {"making", {"making", "mak", "make"}},
    {"running", {"running", "runn", "run", "rune"}},
    {"seeing", {"seeing", "see", "se", "see"}},
    {"lying", {"lying", "ly", "li", "lie"}},
    {"dying", {"dying", "dy", "di", "die"}},
    {"table", {"table"}},
    {"happier", {"happier", "happie", "happi"}},
    {"this", {"this", "thi"}},
    {"s", {"s", "s"}},
    {"is", {"is", "i"}},
    {"es", {"es", "e", "e"}},
    {"ly", {"ly", "l", "l"}},
    {"ed", {"ed", "e", "e"}},
    {"er", {"er", "e", "e"}},
    {"or", {"or", "o", "e", "e"}},
    {"ing", {"ing", "ing", "inge"}},
    {"ies", {"ies", "ie", "i", "y"}},
    {"ves", {"ves", "ve", "v", "f", "fe"}},
    {"king", {"king", "k", "ke"}},
    {"ying", {"ying", "y", "i", "ie"}},
    {"CATS", {"CATS"}},
    {"", {""}},
};

TEST(TryBaseForms, LooksUpTheCandidatesInTheirOrder) {
    for (const auto& c : kCandidates) {
        SCOPED_TRACE(c.word);
        std::string word = c.word;
        Recorder r;
        EXPECT_FALSE(tryBaseForms(word.c_str(), record, &r));
        EXPECT_EQ(r.tried, c.candidates);
        EXPECT_EQ(word, c.word);  // the caller's word is never changed
    }
}

TEST(TryBaseForms, StopsAtTheFirstCandidateAccepted) {
    for (const auto& c : kCandidates) {
        // Accepting by index rather than by text tells repeated candidates apart: "seeing" looks
        // up "see" at 1 and again at 3.
        for (size_t k = 0; k < c.candidates.size(); ++k) {
            SCOPED_TRACE(std::string(c.word) + " accepting #" + std::to_string(k));
            Recorder r;
            r.acceptAt = k;
            EXPECT_TRUE(tryBaseForms(c.word, record, &r));
            // The end is k + 1 because the accepted candidate is recorded too; anything looked up
            // after it would make the lists differ.
            EXPECT_EQ(r.tried, Texts(c.candidates.begin(), c.candidates.begin() + k + 1));
        }
    }
}

TEST(IsListedWord, FindsTheWordOrABaseFormInTheList) {
    SortedStringList list;
    // The words are given out of order, so insertSorted has to place them.
    for (const char* w : {"book", "go", "study", "knife", "happy", "stop", "big", "act", "make", "lie", "read"})
        list.insertSorted(w);
    // "making" is found through its third candidate, "make". "happier" ends at "happi" and never
    // reaches "happy", "Book" fails because case counts, and "b" because the start of a listed
    // word is not a match.
    struct Case {
        const char* word;
        bool listed;
    } cases[] = {
        {"book", true},    {"books", true},   {"goes", true},    {"studies", true},
        {"knives", true},  {"happily", true}, {"stopped", true}, {"bigger", true},
        {"actor", true},   {"making", true},  {"lying", true},   {"reading", true},
        {"studied", false}, {"happier", false}, {"bookx", false}, {"Book", false},
        {"", false},       {"b", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isListedWord(c.word, list), c.listed) << c.word;
}

TEST(IsListedWord, AnEmptyListHoldsNothing) {
    SortedStringList empty;
    EXPECT_FALSE(isListedWord("cats", empty));
    EXPECT_FALSE(isListedWord("", empty));
}

}  // namespace
