// The report page's choice of reader: every reader's answer is in the page
// once, the chosen one's first and its radio button the one checked, each
// button with its label; a page without the rungs has the one answer.
#include "report/reader_switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/page_look.h"
#include "report/reader_level.h"
#include "report/verdict.h"
#include "tests/report/shipped_ladder.h"

namespace {

// 1,000 tokens that each reader reads differently: 900 初中, 20 四级, 30
// 六级, 15 考研, 10 GRE, 5 beyond, 20 of names and abbreviations.
TextProfile fixture() {
    std::vector<WordCount> words[kWordClasses];
    words[kLevel4] = {{"homework", 900}, {"qzxva", 20}};
    words[kLevel6] = {{"qzxvb", 30}};
    WordCount mary{"mary", 15}, mr{"mr", 5};
    mary.name = true;
    mr.abbreviation = true;
    words[kOther] = {{"abdomen", 15}, mary, mr, {"obfuscate", 10}, {"qzxvc", 5}};
    return profileOfWords("t.txt", 100, words);
}

size_t occurrences(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

Rung readerAt(int k) { return static_cast<Rung>(static_cast<int>(kFirstReader) + k); }

}  // namespace

TEST(ReaderSwitch, EveryReadersAnswerIsInThePageOnceTheChosenFirst) {
    for (int chosen = 0; chosen < kReaderCount; ++chosen) {
        SCOPED_TRACE(readerKey(readerAt(chosen)));
        TextProfile p = fixture();
        countRungs(p, shippedLadder(), readerAt(chosen));
        std::string answers = readerAnswers(p, "词汇分析：t.txt");
        std::string choices = readerChoices(p, "词汇分析：t.txt");
        // The title once, before the choice.
        EXPECT_EQ(choices.find("<h1>词汇分析：t.txt</h1>\n<input type=\"radio\""), 0u);
        EXPECT_EQ(occurrences(choices + answers, "<h1>"), 1u);
        EXPECT_EQ(occurrences(choices, " checked"), 1u);
        EXPECT_NE(choices.find(std::string("id=\"reader-") + readerKey(readerAt(chosen)) + "\" aria-describedby=\"readers-name\" checked>"),
                  std::string::npos);
        size_t chosenAt = std::string::npos;
        for (int k = 0; k < kReaderCount; ++k) {
            TextProfile as = p;
            as.reader = readerAt(k);
            std::string key = readerKey(as.reader);
            // Its answer once, in its band, and a button and a label for it.
            std::string view = "<div class=\"answer " + std::string(bandStyle(verdictOf(as))) + " for-" + key + "\">\n" +
                               answerLines(as) + "</div>\n";
            EXPECT_EQ(occurrences(answers, view), 1u) << key;
            EXPECT_EQ(occurrences(answers, "<span class=\"mark\">" + std::string(bandMark(verdictOf(as))) + "</span>" +
                                               readerHeadline(as) + "</p>"),
                      1u)
                << key;
            EXPECT_EQ(occurrences(choices, "id=\"reader-" + key + "\""), 1u) << key;
            EXPECT_EQ(occurrences(answers, "<label for=\"reader-" + key + "\">" + readerName(as.reader) + "</label>"), 1u)
                << key;
            size_t at = answers.find(view);
            if (k == chosen) chosenAt = at;
            else EXPECT_LT(chosenAt == std::string::npos ? 0 : chosenAt, at);
        }
        EXPECT_EQ(answers.find("<div class=\"answer"), chosenAt) << "the chosen reader's answer comes first";
    }
}

TEST(ReaderSwitch, TheReadersTellTheirBandsApart) {
    // The fixture's readers fall in all three bands: the switch shows
    // another verdict, not only another figure.
    TextProfile p = fixture();
    countRungs(p, shippedLadder(), kDefaultReader);
    std::string answers = readerAnswers(p, "t");
    EXPECT_NE(answers.find("<div class=\"answer band0 for-junior\">"), std::string::npos);
    EXPECT_NE(answers.find("<div class=\"answer band95 for-cet6\">"), std::string::npos);
    EXPECT_NE(answers.find("<div class=\"answer band98 for-gre\">"), std::string::npos);
    // Each reader's answer shows for its own button alone, on screen and in print.
    const std::string& style = readerSwitchStyle();
    for (int k = 0; k < kReaderCount; ++k) {
        std::string key = readerKey(readerAt(k));
        EXPECT_NE(style.find("#reader-" + key + ":checked ~ .summary .for-" + key), std::string::npos) << key;
    }
    EXPECT_NE(style.find(".answers .answer, .lists .sizes > span { display: none; }"), std::string::npos);
}

TEST(ReaderSwitch, WithoutTheRungsThePageHasTheOneAnswer) {
    TextProfile p = fixture();
    EXPECT_EQ(readerChoices(p, "t"), "");
    EXPECT_EQ(readerAnswers(p, "t"), answerBlock(p, "t"));
}

TEST(ReaderSwitch, EachReaderHidesTheWordsOfItsRungsAndBelow) {
    const std::string& style = readerSwitchStyle();
    for (int k = 0; k < kReaderCount; ++k)
        for (int rung = 1; rung <= kRungCount; ++rung) {
            std::string hidden = "#reader-" + std::string(readerKey(readerAt(k))) + ":checked ~ .lists li." +
                                 rungClass(static_cast<Rung>(rung)) + ",";
            std::string last = hidden.substr(0, hidden.size() - 1) + " {";
            bool found = style.find(hidden) != std::string::npos || style.find(last) != std::string::npos;
            EXPECT_EQ(found, rung <= static_cast<int>(readerAt(k))) << hidden;
        }
    // A list's size for each reader, the chosen one's shown.
    EXPECT_EQ(eachReaderCount([](Rung reader) { return static_cast<size_t>(reader) * 10; }),
              "<span class=\"sizes\"><span class=\"for-junior\">10</span><span class=\"for-senior\">20</span>"
              "<span class=\"for-cet4\">30</span><span class=\"for-cet6\">40</span><span class=\"for-kaoyan\">50</span>"
              "<span class=\"for-ielts\">60</span><span class=\"for-gre\">70</span></span>");
}
