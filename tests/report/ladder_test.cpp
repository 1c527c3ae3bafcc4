// The exam ladder's dictionary: the shipped data/ladder.txt answers rung,
// band, 音标 and gloss for a word and its forms; a file that is missing,
// cut short or changed is refused with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/word_lists.h"
#include "report/ladder.h"
#include "tests/report/shipped_ladder.h"
#include "tests/test_files.h"
#include "text/string.h"

namespace {

const Ladder& shipped() { return shippedLadder(); }

std::string bytesOfShipped() { return readBytes(sourcePath("data/ladder.txt")); }

// A small well-formed file: the header's counts and checksum made here as
// the build makes them; `families` the lines of the families' section.
std::string fileOf(const std::string& body, const std::string& version = "2", long count = -1,
                   const std::string& families = "") {
    uint32_t h = 0x811C9DC5u;
    size_t lines = 0, familyLines = 0;
    for (unsigned char b : body + families) h = (h ^ b) * 0x01000193u;
    for (char b : body) lines += b == '\n';
    for (char b : families) familyLines += b == '\n';
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", h);
    if (count >= 0) lines = static_cast<size_t>(count);
    return "lexorin-ladder " + version + "\t" + std::to_string(lines) + "\t" + std::to_string(familyLines) + "\t" +
           hex + "\n" + body + families;
}

const char kSmallBody[] =
    "child\t1\t1\ttʃaild\tn.\t孩子\tchildren\t\n"
    "go\t1\t1\tgou\tvi.\t去，走\tgone went\t\n"
    "stop\t1\t1\tstɒp\tvi.\t停止\t\t\n";

// Headwords with families: laziness (on no rung) of lazy; bedroom, a word of
// no line of its own, of bed and room; restop of stop.
const char kFamilyBody[] =
    "bed\t1\t1\t\t\t床\t\t\n"
    "laziness\t8\t20\t\t\t怠惰\t\tlazy\n"
    "lazy\t1\t7\t\t\t懒惰的\t\t\n"
    "obfuscate\t7\t21\t\t\t使模糊\t\t\n"
    "room\t2\t1\t\t\t房间\t\t\n"
    "stop\t1\t1\t\t\t停止\t\t\n";
const char kFamilyLines[] =
    "bedroom\tbed room\n"
    "restop\tstop\n";

}  // namespace

TEST(Ladder, RungOfEachWordIsTheLowestExamThatListsIt) {
    const struct {
        const char* word;
        Rung lowest;  // the rung is this or, where the case allows, lower
        Rung highest;
    } cases[] = {
        {"homework", Rung::Junior, Rung::Junior},
        {"advertise", Rung::Senior, Rung::Cet4},     // gk; also cet4
        {"attendance", Rung::Junior, Rung::Cet6},    // cet6 at most
        {"global", Rung::Cet4, Rung::Cet4},          // tagged cet4, not in the shipped list
        {"abdomen", Rung::Kaoyan, Rung::Kaoyan},     // tagged ky alone
        {"capitalism", Rung::Kaoyan, Rung::Kaoyan},
        {"abound", Rung::Kaoyan, Rung::Kaoyan},      // ky, toefl, ielts, gre: the lowest
        {"obfuscate", Rung::Gre, Rung::Gre},         // tagged gre alone
        {"abrogate", Rung::Gre, Rung::Gre},
        {"bedroom", Rung::Junior, Rung::Junior},
        {"email", Rung::Junior, Rung::Senior},
        {"better", Rung::Junior, Rung::Junior},      // a headword, at its lemma good's rung
        {"found", Rung::Junior, Rung::Junior},       // of find
    };
    for (const auto& c : cases) {
        const LadderEntry* e = shipped().find(c.word);
        ASSERT_NE(e, nullptr) << c.word;
        EXPECT_GE(e->rung, c.lowest) << c.word << ": " << rungName(e->rung);
        EXPECT_LE(e->rung, c.highest) << c.word << ": " << rungName(e->rung);
    }
    EXPECT_EQ(shipped().find("qzxv"), nullptr);
}

TEST(Ladder, FormsReachTheirHeadword) {
    const struct {
        const char* form;
        const char* headword;
    } cases[] = {
        {"went", "go"},            // ECDICT's inflections
        {"gone", "go"},
        {"children", "child"},
        {"mice", "mouse"},
        {"teeth", "tooth"},
        {"criteria", "criterion"},
        {"analyses", "analysis"},
        {"accidents", "accident"}, // a row of its own in ECDICT, a form of its lemma
        {"studied", "study"},      // the suffix rules do not undo -ied
        {"happier", "happy"},
        {"stopped", "stop"},       // the word lists' suffix rules
        {"advertised", "advertise"},
        {"books", "book"},
        {"bedrooms", "bedroom"},
        {"homework", "homework"},  // a headword is its own
    };
    for (const auto& c : cases) {
        const LadderEntry* e = shipped().find(c.form);
        ASSERT_NE(e, nullptr) << c.form;
        EXPECT_EQ(e->headword, c.headword) << c.form;
        EXPECT_EQ(shipped().findHeadword(c.form) != nullptr, std::string(c.form) == c.headword) << c.form;
    }
}

TEST(Ladder, GlossPhoneticPartOfSpeechAndBand) {
    const struct {
        const char* word;
        const char* glossHas;
        const char* partOfSpeech;
        const char* band;
    } cases[] = {
        {"homework", "家庭作业", "n.", "K5"},
        {"advertise", "广告", "vt. vi.", "K6"},
        {"attendance", "出席", "n.", "K5"},
        {"go", "去", "vi. vt. n.", "K1"},
        {"child", "孩子", "n.", "K1"},
        {"obfuscate", "模糊", "vt.", "20k+"},
        {"abdomen", "腹部", "n.", "K10"},
    };
    for (const auto& c : cases) {
        const LadderEntry* e = shipped().find(c.word);
        ASSERT_NE(e, nullptr) << c.word;
        EXPECT_NE(e->gloss.find(c.glossHas), std::string_view::npos) << c.word << ": " << e->gloss;
        EXPECT_EQ(e->partOfSpeech, c.partOfSpeech) << c.word;
        EXPECT_EQ(bandName(e->band), c.band) << c.word;
        EXPECT_FALSE(e->phonetic.empty()) << c.word;
    }
}

TEST(Ladder, GlossesAreShortAndLeaveOutTheWebLines) {
    const Ladder& l = shipped();
    EXPECT_GT(l.headwordCount(), 20000u);
    size_t glossed = 0;
    for (const char* w : {"homework", "go", "attendance", "abdomen", "obfuscate", "website", "bedroom"}) {
        const LadderEntry* e = l.find(w);
        ASSERT_NE(e, nullptr) << w;
        // At most 24 characters, counted as code points.
        size_t characters = 0;
        for (unsigned char b : e->gloss) characters += (b & 0xC0) != 0x80;
        EXPECT_LE(characters, 24u) << w;
        EXPECT_EQ(e->gloss.find("网络"), std::string_view::npos) << w;
        glossed += !e->gloss.empty();
    }
    EXPECT_EQ(glossed, 7u);
}

TEST(Ladder, NamesOfRungsAndBands) {
    EXPECT_STREQ(rungName(Rung::Junior), "初中");
    EXPECT_STREQ(rungName(Rung::IeltsToefl), "雅思/托福");
    EXPECT_STREQ(rungName(Rung::BeyondGre), "超出 GRE");
    EXPECT_EQ(bandName(1), "K1");
    EXPECT_EQ(bandName(20), "K20");
    EXPECT_EQ(bandName(kBeyond20k), "20k+");
    EXPECT_EQ(bandName(kOffList), "off-list");
}

TEST(Ladder, ASmallFileReadsAsWritten) {
    Ladder l;
    ASSERT_TRUE(l.loadBytes(fileOf(kSmallBody)));
    EXPECT_EQ(l.headwordCount(), 3u);
    EXPECT_EQ(l.find("went")->headword, "go");
    EXPECT_EQ(l.find("stopping")->headword, "stop");
    EXPECT_EQ(l.find("children")->gloss, "孩子");
    EXPECT_EQ(l.find("goes")->headword, "go");
    EXPECT_EQ(l.find("book"), nullptr);
    EXPECT_EQ(l.find(""), nullptr);
}

TEST(Ladder, AFileThatIsNotWholeIsRefusedWithItsReason) {
    const std::string good = fileOf(kSmallBody);
    std::string changed = good;
    changed[changed.find("孩子")] ^= 1;
    const struct {
        const char* what;
        std::string bytes;
        LadderFault fault;
    } cases[] = {
        {"empty", "", LadderFault::NotLadder},
        {"another file", "read\nbook\n", LadderFault::NotLadder},
        {"a later version", fileOf(kSmallBody, "3"), LadderFault::Version},
        {"an earlier version", "lexorin-ladder 1\t3\t00000000\n" + std::string(kSmallBody), LadderFault::Version},
        {"header alone", good.substr(0, good.find('\n') + 1), LadderFault::Truncated},
        {"cut in a line", good.substr(0, good.size() - 5), LadderFault::Truncated},
        {"cut after a line", good.substr(0, good.rfind('\n', good.size() - 2) + 1), LadderFault::Truncated},
        {"a byte changed", changed, LadderFault::Damaged},
        {"a line more than counted", fileOf(kSmallBody, "2", 2), LadderFault::BadLine},
        {"out of order", fileOf("go\t1\t1\t\t\t\t\t\nchild\t1\t1\t\t\t\t\t\n"), LadderFault::BadLine},
        {"a rung of none", fileOf("go\t9\t1\t\t\t\t\t\n"), LadderFault::BadLine},
        {"a band too high", fileOf("go\t1\t22\t\t\t\t\t\n"), LadderFault::BadLine},
        {"a field missing", fileOf("go\t1\t1\t\t\t\t\n"), LadderFault::BadLine},
        {"a capital", fileOf("Go\t1\t1\t\t\t\t\t\n"), LadderFault::BadLine},
        {"a form that is a headword", fileOf("child\t1\t1\t\t\t\tgo\t\ngo\t1\t1\t\t\t\t\t\n"), LadderFault::BadLine},
        {"a form of two headwords", fileOf("child\t1\t1\t\t\t\tx\t\ngo\t1\t1\t\t\t\tx\t\n"), LadderFault::BadLine},
        // Families: of a word on no rung only, their bases headwords on a rung.
        {"a family of a word on a rung", fileOf("go\t1\t1\t\t\t\t\t\ngoer\t2\t1\t\t\t\t\tgo\n"),
         LadderFault::BadLine},
        {"a family base that is no headword", fileOf("goer\t8\t1\t\t\t\t\tgo\n"), LadderFault::BadLine},
        {"a family base on no rung", fileOf("go\t8\t1\t\t\t\t\t\ngoer\t8\t1\t\t\t\t\tgo\n"),
         LadderFault::BadLine},
        {"a family of three words", fileOf(kSmallBody, "2", -1, "gostopgo\tgo stop go\n"), LadderFault::BadLine},
        {"a family of a headword's own line", fileOf(kSmallBody, "2", -1, "go\tstop\n"), LadderFault::BadLine},
        {"a family of a form", fileOf(kSmallBody, "2", -1, "went\tstop\n"), LadderFault::BadLine},
        {"families out of order", fileOf(kSmallBody, "2", -1, "restop\tstop\nregos\tgo\n"), LadderFault::BadLine},
        {"a family without its base", fileOf(kSmallBody, "2", -1, "restop\t\n"), LadderFault::BadLine},
        {"a family line of three fields", fileOf(kSmallBody, "2", -1, "restop\tstop\tx\n"), LadderFault::BadLine},
        {"a family line more than counted", fileOf(kSmallBody, "2", 2, "restop\tstop\n"), LadderFault::BadLine},
    };
    for (const auto& c : cases) {
        Ladder l;
        ASSERT_TRUE(l.loadBytes(good));
        EXPECT_FALSE(l.loadBytes(c.bytes)) << c.what;
        EXPECT_EQ(l.fault(), c.fault) << c.what;
        EXPECT_FALSE(l.loaded()) << c.what;
        EXPECT_EQ(l.find("go"), nullptr) << c.what;
        EXPECT_FALSE(ladderFaultText(l.fault(), "ladder.txt", l.faultLine()).empty()) << c.what;
    }
    // The shipped file, cut anywhere, is refused too.
    const std::string shippedBytes = bytesOfShipped();
    for (size_t cut : {size_t(10), shippedBytes.size() / 2, shippedBytes.size() - 1}) {
        Ladder l;
        EXPECT_FALSE(l.loadBytes(shippedBytes.substr(0, cut))) << cut;
        EXPECT_NE(l.fault(), LadderFault::None) << cut;
    }
}

TEST(Ladder, FoundBesideTheListsOrNamedInTheRefusal) {
    ScratchDir dir;
    Ladder l;
    std::string path;
    EXPECT_FALSE(loadLadderFrom(String(dir.path().c_str()), l, path));
    EXPECT_EQ(l.fault(), LadderFault::Unreadable);
    EXPECT_EQ(path, dir.file(kLadderFileName));
    const std::string text = ladderFaultText(l.fault(), path, l.faultLine());
    EXPECT_NE(text.find(path), std::string::npos);
    EXPECT_NE(text.find("无法读取"), std::string::npos);

    writeBytes(dir.file(kLadderFileName), fileOf(kSmallBody));
    EXPECT_TRUE(loadLadderFrom(String(dir.path().c_str()), l, path));
    EXPECT_EQ(l.find("children")->headword, "child");
    // Damage names the fault in words.
    EXPECT_NE(ladderFaultText(LadderFault::Truncated, path, 0).find("截断"), std::string::npos);
    EXPECT_NE(ladderFaultText(LadderFault::Damaged, path, 0).find("损坏"), std::string::npos);
    EXPECT_NE(ladderFaultText(LadderFault::BadLine, path, 7).find("第 7 行"), std::string::npos);
}

// A word on no rung takes the rung of its family base: its own line's, or the
// families' section's, itself or by the suffix rules; a compound the higher
// of its two words'.
TEST(Ladder, AFamilyIsTheBaseOfAWordOnNoRung) {
    Ladder l;
    ASSERT_TRUE(l.loadBytes(fileOf(kFamilyBody, "2", -1, kFamilyLines))) << ladderFaultText(l.fault(), "", l.faultLine());
    EXPECT_EQ(l.familyCount(), 3u);
    const struct {
        const char* word;
        const char* family;
        Rung rung;
    } cases[] = {
        {"laziness", "lazy", Rung::Junior},      // a headword on no rung, of its own line
        {"bedroom", "bed room", Rung::Senior},   // of the families' section: room's rung, the higher
        {"bedrooms", "bed room", Rung::Senior},  // by the suffix rules
        {"restopped", "stop", Rung::Junior},
        {"lazy", "", Rung::BeyondGre},           // on a rung: no family
        {"obfuscate", "", Rung::BeyondGre},
        {"qzxv", "", Rung::BeyondGre},
        {"", "", Rung::BeyondGre},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(l.familyOf(c.word), c.family) << c.word;
        if (*c.family) { EXPECT_EQ(l.familyRung(l.familyOf(c.word)), c.rung) << c.word; }
    }
}
