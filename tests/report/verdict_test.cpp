// The verdict of a profile: its band, or why it gives none, and the sentence,
// naming only the classes the text has words of.
#include "report/verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/left_out.h"
#include "report/page_look.h"
#include "report/summary_page.h"

namespace {

TextProfile profile(uint64_t level4, uint64_t level6, uint64_t other, uint64_t names, uint64_t otherCharacters) {
    std::vector<WordCount> words[kWordClasses];
    if (level4) words[kLevel4].push_back({"book", level4});
    if (level6) words[kLevel6].push_back({"novel", level6});
    if (names) {
        WordCount name{"mary", names};
        name.name = true;
        words[kOther].push_back(name);
    }
    if (other) words[kOther].push_back({"zzz", other});
    TextProfile p = profileOfWords("t.txt", 10, words);
    p.otherCharacters = otherCharacters;
    return p;
}

TEST(Verdict, BandsAndSentences) {
    const struct {
        TextProfile profile;
        const char* band;
        const char* mark;
        std::string sentence;
    } cases[] = {
        // Three known words say nothing of a text: no "独立阅读".
        {profile(3, 0, 0, 0, 0), "short", "太短", "文本太短（3 个词），不下结论"},
        {profile(90, 5, 4, 0, 0), "short", "太短", "文本太短（99 个词），不下结论"},
        {profile(0, 0, 0, 0, 0), "short", "没有单词", "文中没有英文单词。"},
        // All Chinese, or Chinese with a handful of English words.
        {profile(0, 0, 0, 0, 800), "few-english", "英文太少", "英文太少（0 个词，另有 800 个其他文字），不下结论"},
        {profile(40, 0, 2, 0, 800), "few-english", "英文太少", "英文太少（42 个词，另有 800 个其他文字），不下结论"},
        // A hundred words and more: the verdict, names counted as known.
        {profile(98, 0, 2, 0, 0), "98", "达到 98%", "学生可以独立阅读。"},
        {profile(90, 3, 2, 5, 0), "98", "达到 98%", "学生可以独立阅读。"},
        {profile(96, 0, 4, 0, 0), "95", "达到 95%", "学生需在教师讲解下阅读：请先讲解超纲词"},
        {profile(90, 6, 4, 0, 0), "95", "达到 95%", "学生需在教师讲解下阅读：请先讲解六级词和超纲词"},
        {profile(50, 10, 40, 0, 0), "below", "未达 95%", "生词太多：请先讲解六级词和超纲词，再读全文。"},
        {profile(60, 0, 40, 0, 0), "below", "未达 95%", "生词太多：请先讲解超纲词，再读全文。"},
        // Chinese with enough English: the verdict for those words, saying how few.
        {profile(190, 0, 10, 0, 5000), "95", "达到 95%",
         "只就文中 200 个英文词而言（另有 5000 个其他文字）：学生需在教师讲解下阅读：请先讲解超纲词"},
        // As many other characters as words is not few.
        {profile(3, 0, 0, 0, 3), "short", "太短", "文本太短（3 个词），不下结论"},
    };
    for (const auto& c : cases) {
        Verdict v = verdictOf(c.profile);
        EXPECT_STREQ(bandKey(v.band), c.band) << c.sentence;
        EXPECT_STREQ(bandMark(v), c.mark) << c.sentence;
        EXPECT_EQ(verdictSentence(c.profile, v), c.sentence);
    }
}

TEST(Verdict, AcronymsAndAbbreviationsAreKnownAndNotToTeach) {
    std::vector<WordCount> words[kWordClasses];
    words[kLevel4].push_back({"book", 90});
    WordCount gnu{"gnu", 6}, mr{"mr", 3};
    gnu.acronym = true;
    mr.abbreviation = true;
    words[kOther] = {gnu, mr, {"zzz", 1}};
    TextProfile p = profileOfWords("t.txt", 10, words);
    Verdict v = verdictOf(p);
    EXPECT_EQ(v.known, 990);
    EXPECT_EQ(v.band, Band::k98);
    words[kLevel4] = {{"book", 89}};
    words[kLevel6] = {{"novel", 2}};
    words[kOther] = {gnu, mr};
    p = profileOfWords("t.txt", 10, words);
    // All known, the level-6 words too: nothing to teach.
    EXPECT_EQ(verdictSentence(p, verdictOf(p)), "学生可以独立阅读。");
}

// The summary page says the same of its total and of each text.
TEST(Verdict, TheSummaryPageSaysItToo) {
    std::vector<TextProfile> texts = {profile(3, 0, 0, 0, 0), profile(30, 0, 0, 0, 900)};
    TextProfile total;
    for (const TextProfile& t : texts) addToTotal(total, t);
    std::string page = summaryPage(texts, {"a.txt", "b.txt"}, {"a.htm", "b.htm"}, total);
    EXPECT_NE(page.find("英文太少（33 个词，另有 900 个其他文字），不下结论"), std::string::npos);
    for (const TextProfile& t : texts)
        EXPECT_NE(page.find(std::string(bandMark(verdictOf(t))) + "</span>100.0%"), std::string::npos);
    EXPECT_EQ(page.find("学生可以独立阅读"), std::string::npos);
}

// The headline gives the coverage, and the note under it says what it counts
// and what it must reach; a text without words has neither.
TEST(Verdict, TheAnswerGivesTheCoverageAndSaysWhatItCounts) {
    std::string block = answerBlock(profile(90, 6, 4, 0, 0), "t");
    EXPECT_NE(block.find("<p class=\"headline\"><span class=\"mark\">达到 95%</span>覆盖率 96.0%</p>"), std::string::npos)
        << block;
    EXPECT_NE(block.find("<p class=\"note\">覆盖率：四级、六级词汇和专有名词占全部词次的 96.0%；"
                         "读懂一篇文章约需 95%，独立阅读约需 98%。</p>"),
              std::string::npos)
        << block;
    EXPECT_EQ(block.find("已知词汇"), std::string::npos);
    block = answerBlock(profile(0, 0, 0, 0, 0), "t");
    EXPECT_NE(block.find("<span class=\"mark\">没有单词</span></p>"), std::string::npos) << block;
    EXPECT_EQ(block.find("覆盖率"), std::string::npos) << block;
}

// The fine print names the kinds left out that the text has, in their order;
// the page says it under the answer, and nothing where nothing was left out.
TEST(Verdict, TheFinePrintSaysWhatWasLeftOut) {
    TextProfile p = profile(200, 0, 0, 0, 0);
    EXPECT_EQ(leftOutText(p), "");
    EXPECT_EQ(answerBlock(p, "t").find("未计入"), std::string::npos);
    p.skipped[kSkippedUrl] = 12;
    p.skipped[kSkippedEmail] = 2;
    p.skipped[kSkippedCode] = 340;
    p.skipped[kSkippedNumber] = 15;
    p.skipped[kSkippedLetter] = 8;
    EXPECT_EQ(leftOutText(p), "未计入：网址 12 处、邮箱 2 处、代码与路径 340 处、数字 15 处、单个字母 8 处");
    p.skipped[kSkippedUrl] = 0;
    p.skipped[kSkippedNumber] = 0;
    EXPECT_EQ(leftOutText(p), "未计入：邮箱 2 处、代码与路径 340 处、单个字母 8 处");
    EXPECT_NE(answerBlock(p, "t").find("<p class=\"note leftout\">未计入：邮箱 2 处、代码与路径 340 处、单个字母 8 处。</p>"),
              std::string::npos);
}

}  // namespace
