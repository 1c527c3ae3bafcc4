// The reader's level: each word's rung (the lower of the ladder's and its
// classic class's), the share a reader of each rung knows, and the readers
// a text needs; a view of the profile, so parts add up to their whole.
#include "report/reader_level.h"

#include <gtest/gtest.h>

#include <vector>

#include "report/verdict.h"
#include "tests/report/shipped_ladder.h"
#include "tests/test_files.h"

namespace {

const Ladder& shipped() { return shippedLadder(); }

WordCount flagged(const char* word, uint64_t count, bool name, bool acronym, bool abbreviation) {
    WordCount w{word, count};
    w.name = name;
    w.acronym = acronym;
    w.abbreviation = abbreviation;
    return w;
}

// One fixture of 1,000 tokens: 900 初中, 20 四级 (a level-4 word), 30 六级
// (a level-6 word the ladder puts higher), 15 考研, 10 GRE, 5 beyond,
// and 20 names, acronyms and abbreviations.
TextProfile fixture() {
    std::vector<WordCount> words[kWordClasses];
    words[kLevel4] = {{"homework", 900}, {"qzxva", 20}};
    words[kLevel6] = {{"qzxvb", 30}};
    words[kOther] = {{"abdomen", 15},
                     flagged("gnu", 5, false, true, false),
                     flagged("mary", 10, true, false, false),
                     flagged("mr", 5, false, false, true),
                     {"obfuscate", 10},
                     {"qzxvc", 5}};
    return profileOfWords("t.txt", 100, words);
}

}  // namespace

TEST(ReaderLevel, AWordsRungIsTheLowerOfTheLaddersAndItsClasss) {
    const struct {
        const char* word;
        int wordClass;
        Rung rung;
    } cases[] = {
        {"homework", kOther, Rung::Junior},     // 初中 by the ladder, whatever its class
        {"homework", kLevel4, Rung::Junior},
        {"abdomen", kOther, Rung::Kaoyan},      // tagged ky alone
        {"abdomen", kLevel6, Rung::Cet6},       // a level-6 word is 六级 at most
        {"abdomen", kLevel4, Rung::Cet4},       // a level-4 word 四级 at most
        {"obfuscate", kOther, Rung::Gre},       // tagged gre alone
        {"obfuscate", kLevel6, Rung::Cet6},
        {"qzxv", kLevel4, Rung::Cet4},          // on no rung of the ladder: its class's
        {"qzxv", kLevel6, Rung::Cet6},
        {"qzxv", kOther, Rung::BeyondGre},
        {"children", kOther, Rung::Junior},     // a form reaches its headword's rung
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordRung(shipped(), c.word, c.wordClass), c.rung) << c.word << " of class " << c.wordClass;
    EXPECT_LE(wordRung(shipped(), "attendance", kOther), Rung::Cet6);
}

TEST(ReaderLevel, EachReaderKnowsTheRungsUpToItsOwnAndTheNames) {
    RungFigures f = rungFiguresOf(fixture(), shipped());
    EXPECT_EQ(f.all, 1000u);
    EXPECT_EQ(f.knownApart, 20u);
    const struct {
        Rung reader;
        uint64_t known;
        int64_t permille;
    } cases[] = {
        {Rung::Junior, 920, 920},  {Rung::Senior, 920, 920}, {Rung::Cet4, 940, 940},
        {Rung::Cet6, 970, 970},    {Rung::Kaoyan, 985, 985}, {Rung::IeltsToefl, 985, 985},
        {Rung::Gre, 995, 995},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readerKnownTokens(f, c.reader), c.known) << readerKey(c.reader);
        EXPECT_EQ(readerPermille(f, c.reader), c.permille) << readerKey(c.reader);
    }
    EXPECT_EQ(readerNeeded(f, 950), Rung::Cet6);
    EXPECT_EQ(readerNeeded(f, 980), Rung::Kaoyan);
    EXPECT_EQ(readerNeeded(f, 998), Rung::BeyondGre);  // not even a GRE reader
    EXPECT_EQ(readerNeeded(f, 900), Rung::Junior);
    EXPECT_EQ(readerNeeded(RungFigures(), 950), Rung::BeyondGre);  // no tokens
    EXPECT_EQ(readerPermille(RungFigures(), Rung::Cet4), -1);
}

// The rungs are per word: the figures of a total are the sums of its texts'.
TEST(ReaderLevel, PartsAddUpToTheWhole) {
    std::vector<WordCount> a[kWordClasses], b[kWordClasses];
    a[kLevel4] = {{"homework", 3}};
    a[kOther] = {{"abdomen", 2}, flagged("mary", 4, true, false, false), {"obfuscate", 1}};
    b[kLevel6] = {{"qzxvb", 5}};
    b[kOther] = {{"abdomen", 7}, {"qzxvc", 1}};
    TextProfile pa = profileOfWords("a", 1, a), pb = profileOfWords("b", 1, b);
    TextProfile total;
    addToTotal(total, pa);
    addToTotal(total, pb);
    RungFigures fa = rungFiguresOf(pa, shipped()), fb = rungFiguresOf(pb, shipped());
    RungFigures ft = rungFiguresOf(total, shipped());
    for (int k = 0; k < kRungCount; ++k) EXPECT_EQ(ft.tokens[k], fa.tokens[k] + fb.tokens[k]) << k;
    EXPECT_EQ(ft.knownApart, fa.knownApart + fb.knownApart);
    EXPECT_EQ(ft.all, fa.all + fb.all);
    for (Rung r = kFirstReader; r <= kLastReader; r = static_cast<Rung>(static_cast<int>(r) + 1))
        EXPECT_EQ(readerKnownTokens(ft, r), readerKnownTokens(fa, r) + readerKnownTokens(fb, r));
}

TEST(ReaderLevel, NamesAndKeysRoundTrip) {
    for (Rung r = kFirstReader; r <= kLastReader; r = static_cast<Rung>(static_cast<int>(r) + 1)) {
        Rung byKey = Rung::BeyondGre, byName = Rung::BeyondGre;
        EXPECT_TRUE(readerOfName(readerKey(r), byKey));
        EXPECT_TRUE(readerOfName(readerName(r), byName));
        EXPECT_EQ(byKey, r);
        EXPECT_EQ(byName, r);
    }
}

// The verdict of one fixture for each reader: its band, headline and
// sentence are that reader's; the readers the text needs are the same for all.
TEST(ReaderLevel, TheVerdictIsTheChosenReaders) {
    const struct {
        Rung reader;
        const char* band;
        const char* headline;
        const char* sentence;
    } cases[] = {
        {Rung::Junior, "below", "初中水平的学生：已认识 92.0%", "生词太多：请先讲解初中以上的生词，再读全文。"},
        {Rung::Senior, "below", "高中水平的学生：已认识 92.0%", "生词太多：请先讲解高中以上的生词，再读全文。"},
        {Rung::Cet4, "below", "四级水平的学生：已认识 94.0%", "生词太多：请先讲解四级以上的生词，再读全文。"},
        {Rung::Cet6, "95", "六级水平的学生：已认识 97.0%", "学生需在教师讲解下阅读：请先讲解六级以上的生词"},
        {Rung::Kaoyan, "98", "考研水平的学生：已认识 98.5%", "学生可以独立阅读。"},
        {Rung::IeltsToefl, "98", "雅思水平的学生：已认识 98.5%", "学生可以独立阅读。"},
        {Rung::Gre, "98", "GRE水平的学生：已认识 99.5%", "学生可以独立阅读。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(readerKey(c.reader));
        TextProfile p = fixture();
        countRungs(p, shipped(), c.reader);
        Verdict v = verdictOf(p);
        EXPECT_STREQ(bandKey(v.band), c.band);
        EXPECT_STREQ(verdictReader(p), readerKey(c.reader));
        EXPECT_EQ(readerHeadline(p), c.headline);
        EXPECT_EQ(verdictSentence(p, v), c.sentence);
        EXPECT_EQ(readerAnswer(p, v), "读懂约需六级（95%），独立阅读约需考研（98%）");
    }
    // Without the rungs counted: the classic verdict, and no reader's lines.
    TextProfile classic = fixture();
    EXPECT_STREQ(verdictReader(classic), "cet6");
    EXPECT_EQ(readerHeadline(classic), "");
    EXPECT_EQ(readerAnswer(classic, verdictOf(classic)), "");
    // A share not even a GRE reader knows.
    std::vector<WordCount> words[kWordClasses];
    words[kLevel4] = {{"homework", 900}};
    words[kOther] = {{"qzxvc", 100}};
    TextProfile hard = profileOfWords("hard.txt", 10, words);
    countRungs(hard, shipped(), Rung::Gre);
    EXPECT_EQ(readerAnswer(hard, verdictOf(hard)), "读懂约需超出 GRE（95%），独立阅读约需超出 GRE（98%）");
}
