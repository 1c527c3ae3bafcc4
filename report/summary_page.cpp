#include "report/summary_page.h"

#include <algorithm>
#include <numeric>

#include "report/html_text.h"

namespace {

// The classic page's colours: level-6 words green, other words red; level-4
// words, plain there, are grey here.
const char* const kClassColours[kWordClasses] = {"#7f7f7f", "#008000", "#ff0000"};
const char* const kClassNames[kWordClasses] = {"四级词汇", "六级词汇", "其它词汇"};

// A stacked bar of the three classes' shares of the tokens, `width` by `height`.
std::string coverageBar(const TextProfile& p, int width, int height) {
    std::string svg = "<svg class=\"bar\" width=\"" + std::to_string(width) + "\" height=\"" +
                      std::to_string(height) + "\" viewBox=\"0 0 1000 " + std::to_string(height) +
                      "\" preserveAspectRatio=\"none\" role=\"img\">";
    svg += "<rect width=\"1000\" height=\"" + std::to_string(height) + "\" fill=\"#eeeeee\"/>";
    uint64_t at = 0;
    for (int c = 0; c < kWordClasses && p.tokens; ++c) {
        uint64_t start = at * 1000 / p.tokens;
        at += p.classes[c].tokens;
        uint64_t end = at * 1000 / p.tokens;
        if (end > start)
            svg += "<rect x=\"" + std::to_string(start) + "\" width=\"" + std::to_string(end - start) +
                   "\" height=\"" + std::to_string(height) + "\" fill=\"" + kClassColours[c] + "\"/>";
    }
    return svg + "</svg>";
}

// The total's chart: the bar with the marks of 95% and 98% known tokens.
std::string totalChart(const TextProfile& total) {
    std::string svg = "<svg class=\"chart\" width=\"640\" height=\"78\" viewBox=\"0 0 640 78\" role=\"img\">";
    svg += "<g transform=\"translate(20,16)\">" + coverageBar(total, 600, 30);
    for (int mark : {95, 98}) {
        std::string x = std::to_string(mark * 6);
        svg += "<line x1=\"" + x + "\" y1=\"-6\" x2=\"" + x + "\" y2=\"36\" stroke=\"#000\" stroke-width=\"1.5\"/>";
        svg += "<text x=\"" + x + "\" y=\"50\" font-size=\"11\" text-anchor=\"" +
               (mark == 95 ? "end" : "start") + "\">" + std::to_string(mark) + "%</text>";
    }
    svg += "</g></svg>";
    std::string legend = "<p class=\"legend\">";
    for (int c = 0; c < kWordClasses; ++c)
        legend += "<span><i style=\"background:" + std::string(kClassColours[c]) + "\"></i>" + kClassNames[c] + "</span>";
    return svg + legend + "</p>";
}

std::string standing(const TextProfile& total) {
    int64_t known = knownPermille(total);
    if (known < 0) return "这些文本中没有英文单词。";
    std::string share = "已知词汇（四级和六级）占全部词次的 " + percentText(known);
    if (known >= 980) return share + "，达到 98%：可以独立阅读。";
    if (known >= 950) return share + "，达到 95%：在帮助下可以阅读。";
    return share + "，不到 95%：生词较多，宜先学习生词再读。";
}

std::string figuresTable(const TextProfile& p) {
    std::string t = "<table class=\"figures\"><tr><th></th><th>词次</th><th>词种</th></tr>";
    t += "<tr><th class=\"name\">全部</th><td>" + std::to_string(p.tokens) + "</td><td>" + std::to_string(p.types) + "</td></tr>";
    for (int c = 0; c < kWordClasses; ++c)
        t += "<tr><th class=\"name\">" + std::string(kClassNames[c]) + "</th><td>" +
             std::to_string(p.classes[c].tokens) + "</td><td>" + std::to_string(p.classes[c].types) + "</td></tr>";
    t += "</table><p>字节数 " + std::to_string(p.bytes) + "；四级词汇覆盖率 " + percentText(level4Permille(p)) +
         "；已知词汇覆盖率 " + percentText(knownPermille(p)) + "。</p>";
    return t;
}

const char kHead[] =
    "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>词汇概况汇总</title>\n<style>\n"
    "body{font-family:\"Microsoft YaHei\",\"WenQuanYi Micro Hei\",sans-serif;margin:2em;color:#222}\n"
    "table{border-collapse:collapse;margin:.5em 0}\n"
    "th,td{border:1px solid #ccc;padding:.2em .6em;text-align:right}\n"
    "th.name,td.name{text-align:left}\n"
    ".legend span{margin-right:1.5em}\n"
    ".legend i{display:inline-block;width:.9em;height:.9em;margin-right:.3em;vertical-align:middle}\n"
    "svg.bar{vertical-align:middle}\n"
    "@media print{@page{size:A4;margin:15mm}body{margin:0;font-size:10pt}a{color:inherit;text-decoration:none}"
    "tr{break-inside:avoid}}\n"
    "</style>\n</head>\n<body>\n";

}  // namespace

std::string summaryPage(const std::vector<TextProfile>& texts, const std::vector<std::string>& labels,
                        const std::vector<std::string>& links, const TextProfile& total) {
    std::string page = kHead;
    page += "<h1>词汇概况汇总</h1>\n<p>共 " + std::to_string(texts.size()) + " 篇文本。</p>\n";
    page += "<h2>全部文本合计</h2>\n" + figuresTable(total) + "\n" + totalChart(total) + "\n<p>" +
            standing(total) + "</p>\n";

    // Hardest first: the lowest known coverage leads; texts without words,
    // which have none, come last; equal ones keep their order.
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&texts](size_t a, size_t b) {
        int64_t x = knownPermille(texts[a]), y = knownPermille(texts[b]);
        if (x < 0 || y < 0) return y < 0 && x >= 0;
        return x < y;
    });
    page += "<h2>各篇文本（按已知词汇覆盖率排列，最难的在前）</h2>\n<table class=\"texts\">\n"
            "<tr><th>序号</th><th class=\"name\">文本</th><th>词次</th><th>四级词汇覆盖率</th>"
            "<th>已知词汇覆盖率</th><th class=\"name\">覆盖</th></tr>\n";
    for (size_t rank = 0; rank < order.size(); ++rank) {
        size_t i = order[rank];
        const TextProfile& p = texts[i];
        page += "<tr><td>" + std::to_string(rank + 1) + "</td><td class=\"name\"><a href=\"" + htmlEscaped(links[i]) +
                "\">" + htmlEscaped(labels[i]) + "</a></td><td>" + std::to_string(p.tokens) + "</td><td>" +
                percentText(level4Permille(p)) + "</td><td>" + percentText(knownPermille(p)) + "</td><td class=\"name\">" +
                coverageBar(p, 120, 10) + "</td></tr>\n";
    }
    page += "</table>\n</body>\n</html>\n";
    return page;
}
