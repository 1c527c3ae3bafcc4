// The lesson: the words above the reader's rung by headword, with the
// dictionary's 音标 and gloss and the first sentence that holds each, and
// the three files made of it.
#include "report/lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report/example_sentences.h"
#include "report/known_words.h"
#include "report/lesson_page.h"
#include "report/words_file.h"
#include "tests/grading/grading_fixture.h"
#include "tests/report/shipped_ladder.h"

namespace {

// A text's words: homework 初中, library 初中, budget 高中, advertise 高中,
// abdomen 考研, obfuscate and ledger GRE (the shipped ladder), zorbling in no
// dictionary, margaret a name.
TextProfile sampleProfile() {
    TextProfile p;
    p.words[kLevel4] = {{"advertise", 2}, {"budget", 1}, {"budgets", 2}, {"homework", 5}, {"library", 3}};
    p.words[kOther] = {{"abdomen", 3}, {"ledger", 2}, {"ledgers", 1}, {"margaret", 9}, {"obfuscate", 1}, {"zorbling", 4}};
    p.words[kOther][2].headword = "ledger";  // as profileOf finds it among the other words
    p.words[kOther][3].name = true;
    return p;
}

struct Taught {
    std::string headword;
    Rung rung;
    uint64_t count;
    std::string forms;  // "form:count" apart by spaces
};

std::vector<Taught> taughtOf(const Lesson& lesson) {
    std::vector<Taught> taught;
    for (const LessonWord& w : lesson.words) {
        std::string forms;
        for (size_t k = 0; k < w.forms; ++k)
            forms += (k ? " " : "") + std::string(lesson.form(w, k)) + ":" + std::to_string(lesson.formCount(w, k));
        taught.push_back({std::string(w.headword), w.rung, w.count, forms});
    }
    return taught;
}

std::string describe(const std::vector<Taught>& taught) {
    std::string text;
    for (const Taught& t : taught)
        text += t.headword + " " + rungName(t.rung) + " " + std::to_string(t.count) + " (" + t.forms + ")\n";
    return text;
}

TEST(Lesson, TheWordsAboveTheReadersRungByHeadwordTheMostFrequentFirst) {
    TextProfile profile = sampleProfile();
    ProfileWords graded(profile);
    SortedStringList level6 = wordList({});
    struct Case {
        Rung reader;
        std::string taught;
    } cases[] = {
        {Rung::Junior,
         "zorbling 超出 GRE 4 (zorbling:4)\nbudget 高中 3 (budgets:2 budget:1)\nabdomen 考研 3 (abdomen:3)\n"
         "ledger GRE 3 (ledger:2 ledgers:1)\nadvertise 高中 2 (advertise:2)\nobfuscate GRE 1 (obfuscate:1)\n"},
        {Rung::Cet4,
         "zorbling 超出 GRE 4 (zorbling:4)\nabdomen 考研 3 (abdomen:3)\nledger GRE 3 (ledger:2 ledgers:1)\n"
         "obfuscate GRE 1 (obfuscate:1)\n"},
        {Rung::Kaoyan, "zorbling 超出 GRE 4 (zorbling:4)\nledger GRE 3 (ledger:2 ledgers:1)\nobfuscate GRE 1 (obfuscate:1)\n"},
        {Rung::Gre, "zorbling 超出 GRE 4 (zorbling:4)\n"},
    };
    for (const Case& c : cases) {
        ReportReader reader{&shippedLadder(), c.reader};
        Lesson lesson = lessonOf(graded, level6, &reader);
        EXPECT_EQ(describe(taughtOf(lesson)), c.taught) << readerName(c.reader);
        EXPECT_EQ(lesson.withoutGloss(), 1u) << "zorbling alone has no gloss";
    }
    // The class's own known words are not taught, nor their forms.
    KnownWords known;
    ASSERT_TRUE(known.loadBytes("abdomen\nledgers\n"));
    known.addHeadwords(shippedLadder());
    ReportReader classReader{&shippedLadder(), Rung::Cet4, &known};
    EXPECT_EQ(describe(taughtOf(lessonOf(graded, level6, &classReader))),
              "zorbling 超出 GRE 4 (zorbling:4)\nobfuscate GRE 1 (obfuscate:1)\n");
    // Without the ladder: the level-6 and other words, names left out.
    Lesson classic = lessonOf(graded, level6, nullptr);
    EXPECT_EQ(describe(taughtOf(classic)),
              "zorbling 超出 GRE 4 (zorbling:4)\nabdomen 超出 GRE 3 (abdomen:3)\nledger 超出 GRE 3 (ledger:2 ledgers:1)\n"
              "obfuscate 超出 GRE 1 (obfuscate:1)\n");
    EXPECT_EQ(classic.withoutGloss(), 4u);
}

// The sentences as a lesson finds them in `text` handed over in pieces of `piece` bytes.
std::vector<std::string> sentencesIn(Lesson& lesson, const std::string& text, size_t piece, bool gbk = false) {
    SentenceFinder finder(lesson, gbk);
    for (size_t at = 0; at < text.size() && finder.wanting(); at += piece)
        finder.take(reinterpret_cast<const unsigned char*>(text.data()) + at, std::min(piece, text.size() - at));
    finder.endText();
    std::vector<std::string> marked;
    for (const LessonWord& w : lesson.words) {
        std::string s(lesson.sentence(w));
        if (!s.empty()) s.insert(w.markAt + w.markSize, "]").insert(w.markAt, "[");
        marked.push_back(s);
    }
    return marked;
}

TEST(ExampleSentences, TheFirstSentenceThatHoldsEachWordTheWordMarked) {
    std::string longLine;
    for (int k = 0; k < 60; ++k) longLine += "word list entry ";
    longLine += "zorbling";
    for (int k = 0; k < 60; ++k) longLine += " more entries here";
    const std::string text =
        "The Willow Street library\n\n"
        "Most people obfuscate only the last step of a\r\n"
        "long process. Mr. Osei keeps a Ledger, e.g. of loans! Ledgers are old; obfuscate.\n" +
        longLine + "\n\n\xE4\xBB\x96\xE8\xAF\xB4\xEF\xBC\x9A" "abdomen \xE5\xBE\x88\xE7\x97\x9B\xE3\x80\x82" "budgets.";
    TextProfile profile = sampleProfile();
    ProfileWords graded(profile);
    SortedStringList level6 = wordList({});
    ReportReader reader{&shippedLadder(), Rung::Junior};
    std::vector<std::string> expected;
    for (size_t piece : {size_t{1}, size_t{7}, size_t{64}, text.size()}) {
        Lesson lesson = lessonOf(graded, level6, &reader);
        std::vector<std::string> got = sentencesIn(lesson, text, piece);
        // zorbling, budget, abdomen, ledger, advertise, obfuscate
        ASSERT_EQ(got.size(), 6u);
        EXPECT_EQ(got[1], "[budgets].") << "after a Chinese full stop";
        EXPECT_EQ(got[2], "\xE4\xBB\x96\xE8\xAF\xB4\xEF\xBC\x9A[abdomen] \xE5\xBE\x88\xE7\x97\x9B\xE3\x80\x82")
            << "from a blank line to a Chinese full stop";
        EXPECT_EQ(got[3], "Mr. Osei keeps a [Ledger], e.g. of loans!") << "the points of Mr. and e.g. end none";
        EXPECT_EQ(got[4], "") << "advertise stands nowhere";
        EXPECT_EQ(got[5], "Most people [obfuscate] only the last step of a long process.") << "its lines joined";
        // No sentence of the word list: a window around the word, cut at spaces.
        const std::string& cut = got[0];
        EXPECT_EQ(cut.substr(0, 3), "…");
        EXPECT_EQ(cut.substr(cut.size() - 3), "…");
        EXPECT_NE(cut.find(" [zorbling] more entries"), std::string::npos) << cut;
        EXPECT_LE(cut.size(), SentenceFinder::kBefore + SentenceFinder::kAfter + 16);
        if (expected.empty()) expected = got;
        EXPECT_EQ(got, expected) << "in pieces of " << piece;
    }
    // A GBK text's sentence comes out in UTF-8.
    Lesson lesson = lessonOf(graded, level6, &reader);
    std::vector<std::string> gbk = sentencesIn(lesson, "\xCB\xFB\xCB\xB5 abdomen \xBA\xDC\xCD\xB4\xA1\xA3", 3, true);
    EXPECT_EQ(gbk[2], "\xE4\xBB\x96\xE8\xAF\xB4 [abdomen] \xE5\xBE\x88\xE7\x97\x9B\xE3\x80\x82");
}

// The reading's tokens as it folds them: an elision is one word (l'opera),
// a possessive its word (teacher's), a letter with a diacritic its base
// letter (può is puo), in any case.
TEST(ExampleSentences, AWordIsFoundAsTheReadingFoldsIt) {
    TextProfile p;
    p.words[kOther] = {{"l'opera", 3}, {"puo", 2}, {"teacher", 1}};
    ProfileWords graded(p);
    SortedStringList level6 = wordList({});
    Lesson lesson = lessonOf(graded, level6, nullptr);
    std::string text = "L\xE2\x80\x99Opera di Roma. Chi PU\xC3\x92 dirlo? The teacher's desk.";
    for (size_t piece : {size_t{1}, size_t{5}, text.size()})
        EXPECT_EQ(sentencesIn(lesson, text, piece),
                  (std::vector<std::string>{"[L\xE2\x80\x99Opera] di Roma.", "Chi [PU\xC3\x92] dirlo?", "The [teacher's] desk."}))
            << "in pieces of " << piece;
}

// A text of a million distinct words gives sentences to the most frequent
// ones alone: the rest are no lesson's.
TEST(ExampleSentences, OnlyTheMostFrequentWordsGetOne) {
    const size_t most = SentenceFinder::kMostWords;
    std::vector<std::string> words;
    std::string text;
    for (size_t k = 0; k <= most; ++k) {
        std::string w = "q";
        for (size_t n = k; n; n /= 26) w += static_cast<char>('a' + n % 26);
        words.push_back(w);
        text += w + ". ";
    }
    std::sort(words.begin(), words.end());
    TextProfile p;
    for (size_t k = 0; k < words.size(); ++k) p.words[kOther].push_back({words[k], words[k] == "q" ? 2u : 1u});
    ProfileWords graded(p);
    SortedStringList level6 = wordList({});
    Lesson lesson = lessonOf(graded, level6, nullptr);
    std::vector<std::string> got = sentencesIn(lesson, text, 4096);
    ASSERT_EQ(got.size(), most + 1);
    EXPECT_EQ(got.front(), "[q]. qb.") << "the point after a single letter ends no sentence";
    EXPECT_EQ(std::count(got.begin(), got.end(), ""), 1) << "one word past the most";
    EXPECT_EQ(got.back(), "");
}

std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (size_t end; (end = bytes.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(bytes.substr(from, end - from));
    EXPECT_EQ(from, bytes.size()) << "the last line ends in CR LF";
    return lines;
}

std::string fileOf(const Lesson& lesson, WordsFormat format) {
    std::string bytes;
    writeWordsFile(lesson, format, "t.txt", [&bytes](const char* b, size_t n) { bytes.append(b, n); });
    return bytes;
}

TEST(WordsFile, TheLessonAsCsvCardsAndPage) {
    TextProfile profile = sampleProfile();
    profile.words[kOther][5].word = "zor,\"bling";  // a form that needs quotes
    ProfileWords graded(profile);
    SortedStringList level6 = wordList({});
    ReportReader reader{&shippedLadder(), Rung::Cet4};
    Lesson lesson = lessonOf(graded, level6, &reader);
    std::string text = "It hurt in the abdomen, she said. The ledger, a book of loans.\n";
    findExampleSentences(lesson, [&text](const std::function<bool(const unsigned char*, size_t)>& take) {
        take(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return true;
    });

    std::string csv = fileOf(lesson, WordsFormat::kCsv);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(linesOf(csv.substr(3)),
              (std::vector<std::string>{
                  "词头,音标,词性,释义,级别,词频段,次数,例句,词形",
                  "\"zor,\"\"bling\",,,,超出 GRE,词频表外,4,,\"zor,\"\"bling:4\"",
                  "abdomen,'æbdәmen,n.,腹部,考研,K10,3,\"It hurt in the 【abdomen】, she said.\",abdomen:3",
                  "ledger,'ledʒә,n.,分类帐，分户总帐，盖墓石板，横木,GRE,K13,3,\"The 【ledger】, a book of loans.\",ledger:2 ledgers:1",
                  "obfuscate,ɒb'fʌskeit,vt.,弄暗，使模糊，使迷惑,GRE,20k+,1,,obfuscate:1",
              }));

    // Cards: two fields a line, the word and its sentence on the front.
    std::string tsv = fileOf(lesson, WordsFormat::kTsv);
    ASSERT_EQ(tsv.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(linesOf(tsv.substr(3)), (std::vector<std::string>{
                                          "zor,\"bling\t",
                                          "abdomen — It hurt in the 【abdomen】, she said.\t/'æbdәmen/ n. 腹部",
                                          "ledger — The 【ledger】, a book of loans.\t/'ledʒә/ n. 分类帐，分户总帐，盖墓石板，横木",
                                          "obfuscate\t/ɒb'fʌskeit/ vt. 弄暗，使模糊，使迷惑",
                                      }));

    // The page: the title, the reader and how many lack a gloss on top; one
    // editable gloss a word; the sentence's word in bold; no script.
    std::string page = fileOf(lesson, WordsFormat::kHtml);
    EXPECT_NE(page.find("<title>生词表：t.txt</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>生词表：t.txt</h1>"), std::string::npos);
    EXPECT_NE(page.find("四级水平的学生要学的词 4 个"), std::string::npos);
    EXPECT_NE(page.find("1 个词词典里没有释义"), std::string::npos);
    EXPECT_NE(page.find("@page { size: A4;"), std::string::npos);
    EXPECT_NE(page.find("columns: 2;"), std::string::npos);
    EXPECT_NE(page.find("Content-Security-Policy"), std::string::npos);
    EXPECT_EQ(page.find("<script"), std::string::npos);
    size_t editable = 0;
    for (size_t at = 0; (at = page.find("contenteditable=\"true\"", at)) != std::string::npos; ++at) ++editable;
    EXPECT_EQ(editable, 4u);
    EXPECT_NE(page.find("<span class=\"hw\">zor,&quot;bling</span>"), std::string::npos);
    EXPECT_NE(page.find("It hurt in the <b>abdomen</b>, she said."), std::string::npos);
    EXPECT_NE(page.find("<span class=\"tag\" lang=\"zh-CN\">GRE · K13 · 3 次</span>"), std::string::npos);
    EXPECT_NE(page.find("contenteditable=\"true\">腹部</span>"), std::string::npos);
}

// A sentence a spreadsheet would take for a formula is shown as text.
TEST(WordsFile, ASentenceThatLooksLikeAFormulaIsText) {
    TextProfile profile;
    profile.words[kOther] = {{"zorbling", 1}};
    ProfileWords graded(profile);
    SortedStringList level6 = wordList({});
    Lesson lesson = lessonOf(graded, level6, nullptr);
    std::string text = "=HYPERLINK(\"x\") zorbling\n";
    findExampleSentences(lesson, [&text](const std::function<bool(const unsigned char*, size_t)>& take) {
        take(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return true;
    });
    EXPECT_EQ(linesOf(fileOf(lesson, WordsFormat::kCsv).substr(3))[1],
              "zorbling,,,,超出 GRE,词频表外,1,\"'=HYPERLINK(\"\"x\"\") 【zorbling】\",zorbling:1");
}

// The first words alone, as the report page carries the lesson of a text of
// a million distinct words.
TEST(WordsFile, TheMostFrequentWordsAlone) {
    TextProfile profile = sampleProfile();
    ProfileWords graded(profile);
    SortedStringList level6 = wordList({});
    ReportReader reader{&shippedLadder(), Rung::Cet4};
    Lesson lesson = lessonOf(graded, level6, &reader);
    auto firstTwo = [&lesson](WordsFormat format) {
        std::string bytes;
        writeWordsFile(lesson, format, "t.txt", [&bytes](const char* b, size_t n) { bytes.append(b, n); }, 2);
        return bytes;
    };
    EXPECT_EQ(linesOf(firstTwo(WordsFormat::kCsv)).size(), 3u);  // the header and two words
    EXPECT_EQ(linesOf(firstTwo(WordsFormat::kTsv)).size(), 2u);
    std::string page = firstTwo(WordsFormat::kHtml);
    EXPECT_NE(page.find("四级水平的学生要学的词 4 个"), std::string::npos);
    EXPECT_NE(page.find("这里列出出现最多的 2 个；1 个词词典里没有释义"), std::string::npos) << page;
    size_t items = 0;
    for (size_t at = 0; (at = page.find("<li>", at)) != std::string::npos; ++at) ++items;
    EXPECT_EQ(items, 2u);
}

TEST(WordsFile, ThePageSaysWhenEveryWordHasAGlossOrNoneIsTaught) {
    TextProfile profile = sampleProfile();
    ProfileWords graded(profile);
    SortedStringList level6 = wordList({});
    ReportReader gre{&shippedLadder(), Rung::Gre};
    profile.words[kOther].pop_back();  // zorbling: then a GRE reader is taught nothing
    EXPECT_NE(fileOf(lessonOf(graded, level6, &gre), WordsFormat::kHtml).find("没有需讲解的词。"), std::string::npos);
    ReportReader kaoyan{&shippedLadder(), Rung::Kaoyan};
    EXPECT_NE(fileOf(lessonOf(graded, level6, &kaoyan), WordsFormat::kHtml).find("每个词都有释义。"), std::string::npos);
}

}  // namespace
