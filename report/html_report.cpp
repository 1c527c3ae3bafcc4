#include "report/html_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "report/headwords.h"
#include "report/html_text.h"

namespace {

const char kStyle[] = R"(<style>
body { margin: 0; color: #1d1d1f; background: #fff;
  font: 15px/1.6 "Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei", sans-serif; }
.report { display: flex; flex-direction: column; max-width: 56em; margin: 0 auto; padding: 1.5em 1.5em 3em; }
.summary { order: 1; }
.text-section { order: 2; }
h1 { font-size: 1.5em; margin: 0 0 .2em; word-break: break-all; }
h2 { font-size: 1.15em; margin: 1.6em 0 .5em; border-bottom: 1px solid #d0d0d7; padding-bottom: .2em; }
.about { color: #55555d; margin: 0 0 1em; }
table.figures { border-collapse: collapse; min-width: 60%; }
table.figures th, table.figures td { border: 1px solid #c8c8d0; padding: .25em .8em; }
table.figures td { text-align: right; font-variant-numeric: tabular-nums; }
table.figures th { text-align: left; background: #f3f3f6; font-weight: normal; }
table.figures thead th { font-weight: bold; text-align: center; }
table.figures tr.total td, table.figures tr.total th { font-weight: bold; }
.swatch { display: inline-block; width: .9em; height: .9em; vertical-align: -.1em; margin-right: .3em;
  border-radius: 2px; }
.sw4 { background: #5b6b80; } .sw6 { background: #008000; } .swn { background: #1f5fbf; }
.swo { background: #ff0000; }
figure { margin: 1.2em 0 0; }
figure svg { width: 100%; max-width: 40em; height: auto; display: block; }
.verdict { font-size: 1.05em; margin: .6em 0 0; }
ol.words { columns: 12em; column-gap: 2em; padding-left: 2.8em; margin: 0; }
ol.words li { break-inside: avoid; }
ol.words .count { color: #55555d; }
.none { color: #55555d; }
.legend { margin: 0 0 .6em; }
.l6 { color: #008000; } .other { color: #ff0000; } .name { color: #1f5fbf; }
ol.words .forms { color: #55555d; }
.text { border: 1px solid #d0d0d7; padding: 1em 1.2em; overflow-wrap: anywhere; }
@media print {
  @page { size: A4; margin: 16mm 15mm; }
  body { font-size: 10.5pt; }
  .report { max-width: none; padding: 0; }
  h2 { break-after: avoid; }
  table.figures, figure { break-inside: avoid; }
  .text { border: none; padding: 0; }
  .swatch, .sw4, .sw6, .swn, .swo, figure svg { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
</style>
)";

const char* const kSwatches[kPageClasses] = {"sw4", "sw6", "swn", "swo"};
const char* const kBarColours[kPageClasses] = {"#5b6b80", "#008000", "#1f5fbf", "#ff0000"};
// The names' look in the coloured text.
const char kNameLook[] = "color: #1f5fbf;";

std::string number(uint64_t n) { return std::to_string(n); }

// Tenths as "12.3": SVG coordinates and shares with one decimal, the same on every system.
std::string tenthsText(uint64_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

const char* encodingName(PageTextDecoder::Encoding encoding) {
    switch (encoding) {
        case PageTextDecoder::kUtf8: return "UTF-8";
        case PageTextDecoder::kGbk: return "GBK";
        default: return "ASCII";
    }
}

std::string figuresTable(const TextProfile& p) {
    std::string t = "<table class=\"figures\">\n<thead><tr><th>类别</th><th>词次</th><th>占词次</th>"
                    "<th>词种</th><th>占词种</th></tr></thead>\n<tbody>\n";
    for (int c = 0; c < kPageClasses; ++c) {
        const ClassFigures f = pageFigures(p, c);
        t += "<tr class=\"class" + number(static_cast<uint64_t>(c)) + "\"><th><span class=\"swatch " +
             kSwatches[c] + "\"></span>" + kPageClassNames[c] + "</th><td>" + number(f.tokens) + "</td><td>" +
             percentText(permille(f.tokens, p.tokens)) + "</td><td>" + number(f.types) + "</td><td>" +
             percentText(permille(f.types, p.types)) + "</td></tr>\n";
    }
    t += "<tr class=\"total\"><th>合计</th><td>" + number(p.tokens) + "</td><td>" +
         percentText(permille(p.tokens, p.tokens)) + "</td><td>" + number(p.types) + "</td><td>" +
         percentText(permille(p.types, p.types)) + "</td></tr>\n</tbody>\n</table>\n";
    return t;
}

// A length in the chart's units with one decimal, the same on every system.
std::string unitsText(double units) { return tenthsText(static_cast<uint64_t>(std::llround(units * 10))); }

// One bar of the tokens by class over the shares from `from` to 100%, with
// the marks at 95% and 98%.
std::string coverageBar(const TextProfile& p, double from, double top, const char* label) {
    const double kLeft = 10, kWidth = 600, kHeight = 26;
    auto xOf = [&](double share) { return kLeft + (share - from) / (1 - from) * kWidth; };
    std::string svg = "<text x=\"10\" y=\"" + unitsText(top - 8) + "\" font-size=\"12\" fill=\"#55555d\">" + label +
                      "</text>\n<rect x=\"10\" y=\"" + unitsText(top) + "\" width=\"600\" height=\"26\" fill=\"#ececf0\"/>\n";
    uint64_t before = 0;
    for (int c = 0; c < kPageClasses; ++c) {
        uint64_t tokens = pageFigures(p, c).tokens;
        double start = static_cast<double>(before) / static_cast<double>(p.tokens);
        before += tokens;
        double end = static_cast<double>(before) / static_cast<double>(p.tokens);
        if (!tokens || end <= from) continue;
        double x = xOf(start > from ? start : from);
        svg += "<rect class=\"bar" + std::to_string(c) + "\" x=\"" + unitsText(x) + "\" y=\"" + unitsText(top) +
               "\" width=\"" + unitsText(xOf(end) - x) + "\" height=\"26\" fill=\"" + kBarColours[c] + "\"/>\n";
    }
    for (int mark : {95, 98}) {
        std::string x = unitsText(xOf(mark / 100.0));
        svg += "<line x1=\"" + x + "\" y1=\"" + unitsText(top - 4) + "\" x2=\"" + x + "\" y2=\"" +
               unitsText(top + kHeight + 4) +
               "\" stroke=\"#1d1d1f\" stroke-width=\"1.5\" stroke-dasharray=\"3 2\"/>\n<text x=\"" + x + "\" y=\"" +
               unitsText(top - 7) + "\" font-size=\"12\" text-anchor=\"" + (mark == 95 ? "end" : "start") +
               "\" fill=\"#1d1d1f\">" + std::to_string(mark) + "%</text>\n";
    }
    for (double edge : {from, 1.0}) {
        int percent = static_cast<int>(std::lround(edge * 100));
        svg += "<text x=\"" + unitsText(xOf(edge)) + "\" y=\"" + unitsText(top + kHeight + 16) +
               "\" font-size=\"12\" text-anchor=\"" + (edge < 1 ? "start" : "end") + "\" fill=\"#55555d\">" +
               std::to_string(percent) + "%</text>\n";
    }
    return svg;
}

// The tokens as a bar of the classes, whole and, below, its last fifth
// enlarged, where the 95% and 98% marks lie.
std::string coverageChart(const TextProfile& p) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 620 150\" role=\"img\" "
                      "aria-labelledby=\"chart-title\">\n<title id=\"chart-title\">词次覆盖：四级词汇 " +
                      percentText(level4Permille(p)) + "，四级、六级词汇与专有名词 " + percentText(knownPermille(p)) +
                      "</title>\n";
    if (p.tokens) {
        svg += coverageBar(p, 0, 22, "全部词次");
        svg += coverageBar(p, 0.8, 100, "80%–100% 放大");
    }
    return svg + "</svg>\n";
}

// Where the text stands by the share of its tokens that are level-4 or level-6 words.
std::string verdict(const TextProfile& p) {
    int64_t known = knownPermille(p);
    if (known < 0) return "文中没有英文单词。";
    std::string share = "四级、六级词汇与专有名词占全文词次的 " + percentText(known) + "，";
    if (known >= 980) return share + "达到 98%：学生可以独立阅读。";
    if (known >= 950) return share + "达到 95%、不到 98%：学生在帮助下可以阅读。";
    return share + "不到 95%：生词太多，宜先教其它词汇再读。";
}

// Words by headword, the most frequent first, as the list to teach from:
// "format 37 (format, formats, formatted, formatting)", the forms in
// parentheses only where the headword is not the one form found.
std::string wordList(const std::vector<WordCount>& words) {
    if (words.empty()) return "<p class=\"none\">（无）</p>\n";
    std::string list = "<ol class=\"words\">\n";
    for (const HeadwordGroup& g : groupByHeadword(words)) {
        list += "<li><span class=\"word\">" + g.headword + "</span> <span class=\"count\">" + number(g.count) +
                "</span>";
        if (g.forms.size() > 1 || g.forms.front()->word != g.headword) {
            std::string forms;
            for (const WordCount* f : g.forms) forms += (forms.empty() ? "" : ", ") + f->word;
            list += " <span class=\"forms\">(" + forms + ")</span>";
        }
        list += "</li>\n";
    }
    return list + "</ol>\n";
}

// The other words, with the names apart or without them.
std::vector<WordCount> otherWords(const std::vector<WordCount>& other, bool names) {
    std::vector<WordCount> words;
    for (const WordCount& w : other)
        if (w.name == names) words.push_back(w);
    return words;
}

}  // namespace

HtmlReport::HtmlReport(const std::string& name) : m_name(name) {}

void HtmlReport::begin(TextWriter& file) {
    std::string name = htmlEscaped(m_name);
    std::string head = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>词汇分析：" + name + "</title>\n";
    head += kStyle;
    head += "</head>\n<body>\n<div class=\"report\">\n<section class=\"text-section\">\n<h2>全文</h2>\n"
            "<p class=\"legend\">四级词汇为黑色，<span class=\"l6\">六级词汇为绿色</span>，"
            "<span class=\"name\">专有名词为蓝色</span>，<span class=\"other\">其它词汇为红色</span>。</p>\n"
            "<div class=\"text\">";
    file.write(head.data(), head.size());
}

void HtmlReport::page(TextWriter& file, const char* bytes, size_t size) {
    m_names.take(bytes, size, [this, &file](const char* b, size_t n) { m_decoder.decode(b, n, file); });
}

void HtmlReport::finish(TextWriter& file, const TextProfile& p) {
    m_names.finish([this, &file](const char* b, size_t n) { m_decoder.decode(b, n, file); });
    m_decoder.finish(file);
    std::string about = "文件大小 " + number(p.bytes) + " 字节，文本编码 " + encodingName(m_decoder.encoding());
    if (m_decoder.replaced())
        about += "；无法解码的字节 " + number(m_decoder.replaced()) + " 个，以 \xEF\xBF\xBD 显示";
    std::string tail = "</div>\n" + NameMarks::styleOf(p.words[kOther], kNameLook) + "</section>\n<section class=\"summary\">\n<h1>词汇分析：" + htmlEscaped(m_name) +
                       "</h1>\n<p class=\"about\">" + about + "。</p>\n";
    tail += figuresTable(p);
    tail += "<figure>\n" + coverageChart(p) + "<figcaption class=\"verdict\">" + verdict(p) +
            "</figcaption>\n</figure>\n";
    tail += "<h2>六级词汇（按出现次数）</h2>\n" + wordList(p.words[kLevel6]);
    tail += "<h2>专有名词（按出现次数）</h2>\n" + wordList(otherWords(p.words[kOther], true));
    tail += "<h2>其它词汇（按出现次数）</h2>\n" + wordList(otherWords(p.words[kOther], false));
    tail += "</section>\n</div>\n</body>\n</html>\n";
    file.write(tail.data(), tail.size());
}
