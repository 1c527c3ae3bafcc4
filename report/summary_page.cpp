/*
 * Builds one HTML page as a single string, by appending pieces in reading order. The shared head
 * comes first and gets the style of the rows; then come the figures of the total, a table with a
 * row per text, and the table of failures. The texts are ranked through a list of indexes, so each
 * profile stays matched with its label and link. The total is taken as given and not added up
 * here, so its figures must be counted before the call. With no texts the page ends early, and the
 * total is not read.
 */
#include "report/summary_page.h"

#include <algorithm>
#include <numeric>

#include "report/html_text.h"
#include "report/page_look.h"
#include "report/report_file.h"
#include "report/verdict.h"
#include "text/path_parts.h"

namespace {

// The rows of texts: a table on a wide screen and on paper, a card a text on
// a phone.
const char kRowsStyle[] = R"(<style>
table.texts { width: 100%; margin: .5em 0; }
table.texts th, table.texts td { border-bottom: 1px solid #d0d0d7; padding: .35em .5em; text-align: right;
  vertical-align: top; font-variant-numeric: tabular-nums; }
table.texts th { background: #f3f3f6; font-weight: normal; }
table.texts .name, table.texts .teach { text-align: left; }
table.texts .name a { color: #1a4f8b; font-weight: bold; overflow-wrap: anywhere; }
table.texts .folder { display: block; color: #55555d; font-size: .85em; overflow-wrap: anywhere; }
table.texts .known svg.bar { width: 8em; height: .7em; margin-top: .3em; margin-left: auto; }
table.texts tr { break-inside: avoid; }
table.texts th .unit { display: block; font-size: .85em; color: #55555d; }
table.texts .mark { display: inline-block; padding: 0 .4em; margin-right: .4em; border-radius: 4px; color: #fff;
  font-size: .85em; white-space: nowrap; }
table.texts .mark.band98 { background: #047857; }
table.texts .mark.band95 { background: #b45309; } table.texts .mark.band0 { background: #b91c1c; }
table.texts .mark.bandnone { background: #55555d; }
@media (max-width: 600px) {
  table.texts thead { display: none; }
  table.texts, table.texts tbody, table.texts tr, table.texts td { display: block; width: auto; }
  table.texts tr { border: 1px solid #d0d0d7; border-radius: 6px; margin: 0 0 .6em; padding: .3em .5em; }
  table.texts td { border: none; padding: .1em 0; text-align: left; }
  table.texts td[data-label]::before { content: attr(data-label) "："; color: #55555d; }
  table.texts .known svg.bar { margin-left: 0; width: 100%; }
}
</style>
)";

// The five most frequent words to teach of a text, in their classes' look
// (names are not taught).
std::string topWords(const TextProfile& p) {
    // Pointers into the profile's own lists, good only while p is unchanged. The int is the word's
    // class, which later picks its look.
    std::vector<std::pair<int, const WordCount*>> words;
    // Level-6 words all go in, even those flagged as names, since the flags set apart only the
    // other words.
    for (int c : {kLevel6, kOther})
        for (const WordCount& w : p.words[c])
            if (pageClassOf(w) == kPageOther || c == kLevel6) words.push_back({c, &w});
    // Count first, then byte order, so ties do not depend on which class was read first: quell 9,
    // zeal 7, abide 7 come out as quell, abide, zeal.
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
        if (a.second->count != b.second->count) return a.second->count > b.second->count;
        return a.second->word < b.second->word;
    });
    std::string list;
    for (size_t i = 0; i < words.size() && i < 5; ++i)
        list += std::string(i ? "，" : "") + "<span class=\"" + kClassLooks[words[i].first].key + "\" lang=\"en\">" +
                htmlEscaped(std::string(words[i].second->word)) + "</span>";
    // A profile made by figuresOf has no word lists, so it would land here even where its figures
    // count words to teach.
    return list.empty() ? "（无）" : list;
}

// A text's known coverage after the badge of its band, as the page of the
// text shows it at its top.
std::string coverageText(const TextProfile& p) {
    // The style name must match one of the .mark rules in kRowsStyle: the badge's text is white
    // and takes its background from there.
    Verdict v = verdictOf(p);
    return "<span class=\"mark " + std::string(bandStyle(v)) + "\">" + bandMark(v) + "</span>" + percentText(v.known);
}

// The columns say what they count: the tokens (every use of a word) or the
// types (each word once).
const char kKnownHeading[] = "覆盖率（占词次）";
// Takes a page class; kLevel6 and kOther serve too, as the first page classes share their values.
std::string typesHeading(int c) { return std::string(kClassLooks[c].name) + "（词种数）"; }

// The cells must keep the order of the header in summaryPage. Each data-label repeats its column's
// heading, because the narrow layout hides the header and prints the label before the cell.
std::string textRow(size_t rank, const TextProfile& p, const std::string& label, const std::string& link) {
    String name = fileNamePart(label.c_str());
    String folder = directoryPart(label.c_str());
    std::string row = "<tr><td data-label=\"序号\">" + std::to_string(rank) + "</td><td class=\"name\"><a href=\"" +
                      htmlEscaped(link) + "\">" + htmlEscaped(name.text() ? name.text() : "") + "</a>";
    if (folder.length()) row += "<span class=\"folder\">" + htmlEscaped(folder.text()) + "</span>";
    // The other words are counted without names, acronyms and abbreviations: 40 types with 5
    // names, 2 acronyms and 1 abbreviation show as 32.
    row += "</td><td data-label=\"词次\">" + std::to_string(p.tokens) + "</td><td class=\"known\" data-label=\"" +
           kKnownHeading + "\">" + coverageText(p) + coverageBar(p, 0, true) + "</td><td data-label=\"" +
           typesHeading(kLevel6) + "\">" + std::to_string(p.classes[kLevel6].types) + "</td><td data-label=\"" +
           typesHeading(kOther) + "\">" + std::to_string(pageFigures(p, kPageOther).types) +
           "</td><td data-label=\"" + typesHeading(kPageNames) + "\">" + std::to_string(p.names.types) +
           "</td><td class=\"teach\" data-label=\"需讲解的词\">" + topWords(p) + "</td></tr>\n";
    return row;
}

// The texts that were not graded, each with why, below the graded ones.
std::string failedTable(const std::vector<FailedText>& failed) {
    // Sharing the class of the main table gives these rows the same card layout on a phone.
    std::string t = "<h2>未能分析的文本</h2>\n<table class=\"texts failed\">\n<thead><tr><th class=\"name\">文本</th>"
                    "<th class=\"name\">原因</th></tr></thead>\n<tbody>\n";
    for (const FailedText& text : failed)
        t += "<tr><td class=\"name\">" + htmlEscaped(text.label) + "</td><td class=\"name\" data-label=\"原因\">" +
             htmlEscaped(text.reason) + "</td></tr>\n";
    return t + "</tbody>\n</table>\n";
}

}  // namespace

std::string summaryPage(const std::vector<TextProfile>& texts, const std::vector<std::string>& labels,
                        const std::vector<std::string>& links, const TextProfile& total,
                        const std::vector<FailedText>& failed) {
    std::string page = pageHead("词汇概况汇总");
    // The head must contain the closing tag: if find returned npos, insert would throw
    // std::out_of_range.
    page.insert(page.find("</head>"), kRowsStyle);
    std::string count = "共 " + std::to_string(texts.size()) + " 篇文本";
    if (!failed.empty()) count += "，另有 " + std::to_string(failed.size()) + " 篇未能分析（列在最后）";
    // With no text graded there are no figures to show, and "no English
    // words" would not be the truth.
    if (texts.empty())
        return page + "<main class=\"page\">\n<h1>词汇概况汇总：" + count + "</h1>\n<p>没有一篇文本分析成功。</p>\n" +
               failedTable(failed) + "</main>\n</body>\n</html>\n";
    // The total must have been through finishTotal or totalOf: addWordsToTotal alone leaves its
    // tokens and types uncounted.
    page += "<main class=\"page\">\n" + answerBlock(total, "词汇概况汇总：" + count);
    page += "<p class=\"about\">字节数 " + std::to_string(total.bytes) + "（读入的文本，CR LF 算一个字节）。</p>\n";
    page += figuresTable(total) + coverageChart(total) + bandTable(total);

    // Hardest first: the lowest known coverage leads; texts without words,
    // which have none, come last; equal ones keep their order.
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    // For coverages of -1, 950 and 870 the order becomes 2, 1, 0.
    std::stable_sort(order.begin(), order.end(), [&texts](size_t a, size_t b) {
        int64_t x = verdictPermille(texts[a]), y = verdictPermille(texts[b]);
        // Two texts without words must compare as equal, false both ways, or the ordering would
        // not be valid for the sort.
        if (x < 0 || y < 0) return y < 0 && x >= 0;
        return x < y;
    });
    page += "<h2>各篇文本（覆盖率最低的在前）</h2>\n<table class=\"texts\">\n<thead><tr><th>序号</th>"
            "<th class=\"name\">文本</th><th>词次</th><th>覆盖率<span class=\"unit\">占词次</span></th><th>" + std::string(
            kClassLooks[kLevel6].name) + "<span class=\"unit\">词种数</span></th><th>" + kClassLooks[kOther].name +
            "<span class=\"unit\">词种数</span></th><th>" + kClassLooks[kPageNames].name + "<span class=\"unit\">词种数</span>" +
            "</th><th class=\"teach\">需讲解的词</th></tr></thead>\n<tbody>\n";
    for (size_t rank = 0; rank < order.size(); ++rank) {
        size_t i = order[rank];
        // The index i, not the rank, reaches all three lists. Nothing checks their lengths, so
        // labels and links need an entry for each text.
        page += textRow(rank + 1, texts[i], labels[i], links[i]);
    }
    page += "</tbody>\n</table>\n<p class=\"note\">词次：一个词每出现一次算一次；词种数：同一个词只算一次。“需讲解的词”是每篇出现最多的五个生词。"
            "点文本名打开它自己的报告。</p>\n";
    if (!failed.empty()) page += failedTable(failed);
    return page + "</main>\n</body>\n</html>\n";
}
