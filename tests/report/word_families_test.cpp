// Word families by the shipped ladder: a word on no rung that is a listed
// word with a regular affix, or a compound of two, whose meaning says so,
// takes its base's rung; a word a rung lists keeps its own; words that only
// look like a family (business, misspeak, offal) get none. Without families
// (--no-families) a family word is beyond GRE.
#include <gtest/gtest.h>

#include "report/reader_level.h"
#include "tests/report/shipped_ladder.h"

TEST(WordFamilies, AFamilyWordTakesItsBasesRungAndALookalikeNone) {
    const struct {
        const char* word;
        const char* family;  // empty: none
        Rung rung;           // with families
    } cases[] = {
        // Families: a suffix, a prefix, a compound, two steps, forms.
        {"laziness", "lazy", Rung::Junior},
        {"economist", "economy", Rung::Cet4},          // -ist, the y gone
        {"disloyal", "loyal", Rung::Cet4},
        {"archivist", "archive", Rung::Cet6},
        {"regretfully", "regret", Rung::Junior},       // -ly of regretful, -ful of regret
        {"scenically", "scenic", Rung::IeltsToefl},    // -ically of -ic
        {"boyfriend", "boy friend", Rung::Junior},
        {"guidebook", "guide book", Rung::Senior},     // the higher of its two words
        {"footstool", "foot stool", Rung::Cet4},       // of no line of its own
        {"wheelchairs", "wheel chair", Rung::Junior},  // a form, by the suffix rules
        // A word a rung lists keeps its own rung, however it looks.
        {"business", "", Rung::Junior},                // not busy + -ness
        {"rescue", "", Rung::Senior},                  // not re- + scue
        {"pigment", "", Rung::IeltsToefl},             // not pig + -ment
        {"inconvenient", "", Rung::IeltsToefl},        // of convenient, but on a rung of its own
        // Lookalikes on no rung: the letters fit, the meaning does not.
        {"misspeak", "", Rung::BeyondGre},             // 讲错: not miss + peak
        {"offal", "", Rung::BeyondGre},                // a base of three letters before -al
        {"binaural", "", Rung::BeyondGre},             // not bin + aural
        {"palmate", "", Rung::BeyondGre},              // not pal + mate
        {"abruption", "", Rung::BeyondGre},            // ion is a suffix too
        {"bestride", "", Rung::BeyondGre},             // not best + ride
        {"rationale", "", Rung::BeyondGre},            // shares only a field's mark with ale
        {"hotbed", "", Rung::BeyondGre},               // 温床: not transparent
        {"zoological", "", Rung::BeyondGre},           // not zoo + logical
        {"qzxv", "", Rung::BeyondGre},
    };
    for (const auto& c : cases) {
        LadderPlace place = ladderPlace(shippedLadder(), c.word, kOther);
        EXPECT_EQ(place.family, c.family) << c.word;
        EXPECT_EQ(place.rung, c.rung) << c.word << ": " << rungName(place.rung);
        EXPECT_EQ(wordRung(shippedLadder(), c.word, kOther), c.rung) << c.word;
        // Without families a family word is on no rung; the others are as they were.
        Rung without = wordRung(shippedLadder(), c.word, kOther, false);
        EXPECT_EQ(without, *c.family ? Rung::BeyondGre : c.rung) << c.word;
        EXPECT_TRUE(ladderPlace(shippedLadder(), c.word, kOther, false).family.empty()) << c.word;
    }
    // A word of a list is on its list's rung: it keeps it, a family or not.
    EXPECT_EQ(wordRung(shippedLadder(), "laziness", kLevel6), Rung::Cet6);
    EXPECT_TRUE(ladderPlace(shippedLadder(), "laziness", kLevel6).family.empty());
    EXPECT_EQ(wordRung(shippedLadder(), "misspeak", kLevel4), Rung::Cet4);
}
