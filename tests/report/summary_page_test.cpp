// The summary page of many texts: the total at the top, the texts hardest
// first, each linked to its page, every name shown safely.
#include "report/summary_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/verdict.h"
#include "text/path_parts.h"

namespace {

TextProfile profile(const std::string& name, uint64_t level4, uint64_t level6, uint64_t other) {
    std::vector<WordCount> words[kWordClasses];
    if (level4) words[kLevel4].push_back({"book", level4});
    if (level6) words[kLevel6].push_back({"novel", level6});
    if (other) words[kOther].push_back({"zzz", other});
    return profileOfWords(name, 10, words);
}

size_t at(const std::string& page, const std::string& text) {
    size_t found = page.find(text);
    EXPECT_NE(found, std::string::npos) << text;
    return found;
}

TEST(SummaryPage, HardestFirstAndTheTotalAtTheTop) {
    std::vector<TextProfile> texts = {profile("easy", 99, 1, 0),     // 100% known
                                      profile("empty", 0, 0, 0),     // no words: no coverage
                                      profile("hard", 50, 10, 40),   // 60%
                                      profile("middle", 90, 6, 4),   // 96%
                                      profile("hard too", 60, 0, 40)};  // 60%, after "hard"
    std::vector<std::string> labels = {"easy.txt", "empty.txt", "hard.txt", "middle.txt",
                                       std::string("set") + kPathSeparator + "hard too.txt"};  // a folder, as the system writes it
    std::vector<std::string> links = {"easy.htm", "empty.htm", "hard.htm", "middle.htm", "hard%20too.htm"};
    TextProfile total;
    for (const TextProfile& t : texts) addToTotal(total, t);
    std::string page = summaryPage(texts, labels, links, total);

    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    at(page, "<meta charset=\"utf-8\">");
    at(page, "@media print");
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http:"), std::string::npos);
    EXPECT_EQ(page.find("https:"), std::string::npos);
    // The total: 400 tokens, 316 known (79.0%), below 95%.
    // The viewport of a phone, the answer first, then the figures and the chart.
    at(page, "<meta name=\"viewport\"");
    size_t top = at(page, "共 5 篇文本");
    EXPECT_LT(top, at(page, "覆盖率 79.0%"));
    EXPECT_LT(at(page, "覆盖率 79.0%"), at(page, "<td>400</td>"));
    at(page, "未达 95%");
    at(page, "生词太多：");
    at(page, ">95%</span>");
    at(page, ">98%</span>");
    size_t rows = at(page, "<table class=\"texts\">");
    EXPECT_LT(top, rows);
    size_t hard = at(page, "<a href=\"hard.htm\">hard.txt</a>");
    // The name, its folder in a line of its own.
    size_t hardToo = at(page, "<a href=\"hard%20too.htm\">hard too.txt</a><span class=\"folder\">set</span>");
    size_t middle = at(page, "<a href=\"middle.htm\">middle.txt</a>");
    size_t easy = at(page, "<a href=\"easy.htm\">easy.txt</a>");
    size_t empty = at(page, "<a href=\"empty.htm\">empty.txt</a>");
    EXPECT_LT(rows, hard);
    EXPECT_LT(hard, hardToo);
    EXPECT_LT(hardToo, middle);
    EXPECT_LT(middle, easy);
    EXPECT_LT(easy, empty);
    // Each row: tokens, its band's badge, known coverage and its bar, level-6,
    // other and name types, the words to teach (English, marked so).
    auto badge = [](const TextProfile& p) {
        Verdict v = verdictOf(p);
        return "<span class=\"mark " + std::string(bandStyle(v)) + "\">" + bandMark(v) + "</span>";
    };
    at(page, "<td data-label=\"词次\">100</td><td class=\"known\" data-label=\"覆盖率（占词次）\">" + badge(texts[2]) +
                 "60.0%<svg");
    at(page, "<td data-label=\"六级词汇（词种数）\">1</td><td data-label=\"超纲词（词种数）\">1</td>"
             "<td data-label=\"专有名词（词种数）\">0</td><td class=\"teach\" data-label=\"需讲解的词\">"
             "<span class=\"other\" lang=\"en\">zzz</span>，<span class=\"l6\" lang=\"en\">novel</span></td>");
    at(page, badge(texts[3]) + "96.0%<svg");
    at(page, badge(texts[0]) + "100.0%<svg");
    at(page, "data-label=\"覆盖率（占词次）\">" + badge(texts[1]) + "—<svg");
    // Three bands among the rows, each its own badge.
    EXPECT_EQ(badge(texts[0]), "<span class=\"mark band98\">达到 98%</span>");
    EXPECT_EQ(badge(texts[3]), "<span class=\"mark band95\">达到 95%</span>");
    EXPECT_EQ(badge(texts[2]), "<span class=\"mark band0\">未达 95%</span>");
    // The headings say what each column counts.
    at(page, "<h2>各篇文本（覆盖率最低的在前）</h2>");
    at(page, "<th>词次</th><th>覆盖率<span class=\"unit\">占词次</span></th><th>六级词汇<span class=\"unit\">词种数</span></th>"
             "<th>超纲词<span class=\"unit\">词种数</span></th><th>专有名词<span class=\"unit\">词种数</span></th>");
    at(page, "<th class=\"teach\">需讲解的词</th>");
    at(page, "词次：一个词每出现一次算一次；词种数：同一个词只算一次。“需讲解的词”是每篇出现最多的五个生词。");
    EXPECT_EQ(page.find("已知词汇"), std::string::npos);
    EXPECT_EQ(page.find("先教"), std::string::npos);
    // The page's content is its main landmark.
    at(page, "<main class=\"page\">");
}

// The texts that could not be analysed come last, each with why; with none
// analysed, the page says so and shows no figures.
TEST(SummaryPage, TextsNotAnalysedAreListedWithWhy) {
    std::vector<TextProfile> texts = {profile("a", 99, 1, 0)};
    std::vector<FailedText> failed = {{"b.pdf", "b.pdf", "这是 PDF 文档，不是纯文本。"}};
    std::string page = summaryPage(texts, {"a.txt"}, {"a.htm"}, texts[0], failed);
    at(page, "共 1 篇文本，另有 1 篇未能分析（列在最后）");
    EXPECT_LT(at(page, "<a href=\"a.htm\">a.txt</a>"), at(page, "<h2>未能分析的文本</h2>"));
    at(page, "<td class=\"name\">b.pdf</td><td class=\"name\" data-label=\"原因\">这是 PDF 文档，不是纯文本。</td>");
    page = summaryPage({}, {}, {}, TextProfile(), failed);
    at(page, "共 0 篇文本，另有 1 篇未能分析（列在最后）</h1>\n<p>没有一篇文本分析成功。</p>");
    at(page, "<h2>未能分析的文本</h2>");
    EXPECT_EQ(page.find("覆盖率"), std::string::npos);
    for (const std::string& p : {page, summaryPage(texts, {"a.txt"}, {"a.htm"}, texts[0], failed)}) {
        EXPECT_EQ(p.find("评出"), std::string::npos);
        EXPECT_EQ(p.find("分级"), std::string::npos);
    }
}

TEST(SummaryPage, NamesAreEscapedAndBadBytesReplaced) {
    std::vector<TextProfile> texts = {profile("x", 1, 0, 0)};
    std::string page = summaryPage(texts, {"<b>&\"'\xff\xe4\xb8\xad.txt"}, {"a\"b.htm"}, texts[0]);
    at(page, ">&lt;b&gt;&amp;&quot;&#39;\xEF\xBF\xBD\xe4\xb8\xad.txt</a>");
    at(page, "href=\"a&quot;b.htm\"");
    EXPECT_EQ(page.find("<b>"), std::string::npos);
    // One text of one word, known: too short for a verdict.
    at(page, "太短");
    at(page, "文本太短（1 个词），不下结论");
    EXPECT_EQ(page.find("学生可以独立阅读。"), std::string::npos);
}

}  // namespace
