/*
 * Builds the pieces of the report pages as strings of HTML, CSS and SVG, from a TextProfile and
 * with no state kept between calls. The table kClassLooks feeds them all: paletteStyle() turns it
 * into CSS rules, coverageBar() and bandTable() write its fills into their SVG, and classLabel()
 * refers to the rules by class name. The class names in the markup and in the style sheet
 * therefore have to change together. pageHead() comes first and leaves <body> open, so the caller
 * adds the other pieces and closes the page.
 */
#include "report/page_look.h"

#include "report/html_text.h"
#include "report/left_out.h"
#include "report/reader_level.h"
#include "report/verdict.h"

#include <vector>

// Text colours of at least 4.5:1 on white, and fills that stay apart in
// grey: level 4 light, level 6 middle, other dark, names grey and italic,
// without an underline. Level-4 words are not marked in the text: its body
// has their colour. The classic page's markup of level-6 and other words is
// restyled by its colour attribute; the names' marks get their look from the
// rules the page adds once it knows them (NameMarks).
const ClassLook kClassLooks[kPageClasses] = {
    {"四级词汇", "l4", "#334155", "#cbd5e1", "", ""},
    {"六级词汇", "l6", "#047857", "#059669", "underline dotted 2px", ""},
    {"超纲词", "other", "#b91c1c", "#b91c1c", "underline solid 1.5px", ""},
    {"专有名词", "names", "#4b5563", "#9ca3af", "none", "italic"},
    {"缩略词", "acronyms", "#4b5563", "#9ca3af", "none", "italic"},
    {"缩写", "abbreviations", "#4b5563", "#9ca3af", "none", "italic"},
};
// This is the order of display, while kClassLooks is indexed by class number. With the other words
// last, the known classes fill the bar from the left without a gap, and where they end can be read
// against the 95% and 98% lines.
const int kPageOrder[kPageClasses] = {kPageLevel4, kPageLevel6, kPageNames, kPageAcronyms, kPageAbbreviations, kPageOther};

namespace {

// Indexed by class like kClassLooks; null where the classic page has no markup to restyle. The "i"
// makes the colour's value match in either letter case.
const char* const kClassicMarkup[kPageClasses] = {nullptr, ".text font[color=\"#008000\" i]",
                                                  ".text font[color=\"#ff0000\" i]", nullptr, nullptr, nullptr};

// The acronyms and abbreviations are shown where a text has any: a page of
// a text without them is as it was.
bool shownClass(const TextProfile& p, int c) {
    // The other four classes are shown even with no words, so their rows and legend entries are
    // always there.
    return (c != kPageAcronyms && c != kPageAbbreviations) || pageFigures(p, c).types;
}

// The palette's rules, from the table above.
std::string paletteStyle() {
    // For the other words this gives ".swatch.other" its background, then one rule for both
    // ".other" and the classic red font markup, so that the legend and the text cannot differ in
    // colour or underline.
    std::string css;
    for (int c = 0; c < kPageClasses; ++c) {
        const ClassLook& look = kClassLooks[c];
        std::string key = look.key;
        css += ".swatch." + key + " { background: " + look.fill + "; }\n";
        css += "." + key;
        if (kClassicMarkup[c]) css += ", " + std::string(kClassicMarkup[c]);
        css += " { color: " + std::string(look.colour) + ";";
        // An empty string writes no declaration at all; the "none" of the names is not empty and
        // is written out, which takes away an underline set by a rule that this one overrides.
        if (*look.line) css += " text-decoration: " + std::string(look.line) + "; text-underline-offset: 3px;";
        if (*look.font) css += " font-style: " + std::string(look.font) + ";";
        css += " }\n";
    }
    return css + ".text { color: " + kClassLooks[kLevel4].colour + "; }\n";
}

}  // namespace

namespace {

// The .band rules colour the answer by the class that bandStyle() gives. The positions of .z95 and
// .z98 belong to the enlarged bar, which runs from 80% to 100%: (95 - 80) / 20 is 75% and (98 -
// 80) / 20 is 90%. They have to change with the 0.8 in coverageChart(). The shift by -100% sets
// each label to the left of its line. In print, print-color-adjust keeps the fills of bars and
// swatches, which browsers may otherwise leave out.
const char kPageStyle[] = R"(
body { margin: 0; color: #1d1d1f; background: #fff;
  font: 15px/1.6 "Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei", sans-serif; }
.page { max-width: 60em; margin: 0 auto; padding: 1em 1.2em 3em; }
h1 { font-size: 1.05em; font-weight: normal; color: #55555d; margin: 0 0 .4em; overflow-wrap: anywhere; }
h2 { font-size: 1.15em; margin: 1.6em 0 .5em; border-bottom: 1px solid #d0d0d7; padding-bottom: .2em; }
h3 { font-size: 1em; margin: 1.2em 0 .4em; }
th { white-space: nowrap; word-break: keep-all; }
.about, .note, .none { color: #55555d; }
.about { margin: 0 0 1em; }
.answer { border-radius: 6px; padding: .8em 1em; margin: 0 0 1em; border-left: .6em solid; }
.answer .headline { font-size: 1.9em; line-height: 1.25; font-weight: bold; margin: 0; }
.answer .mark { display: inline-block; font-size: .8em; padding: 0 .4em; margin-right: .4em; border-radius: 4px;
  color: #fff; vertical-align: .08em; white-space: nowrap; }
.answer .sentence { font-size: 1.3em; margin: .3em 0 0; }
.band98 { background: #ecfdf5; border-color: #047857; } .band98 .mark { background: #047857; }
.band95 { background: #fffbeb; border-color: #b45309; } .band95 .mark { background: #b45309; }
.band0 { background: #fef2f2; border-color: #b91c1c; } .band0 .mark { background: #b91c1c; }
.bandnone { background: #f3f4f6; border-color: #55555d; } .bandnone .mark { background: #55555d; }
table { border-collapse: collapse; }
table.figures th, table.figures td, table.bands th, table.bands td { border: 1px solid #c8c8d0; padding: .25em .7em; }
table.figures td, table.bands td { text-align: right; font-variant-numeric: tabular-nums; }
table.figures th, table.bands th { text-align: left; background: #f3f3f6; font-weight: normal; }
table.figures thead th, table.bands thead th { font-weight: bold; text-align: center; }
table.figures tr.total td, table.figures tr.total th, table.bands tr.total td, table.bands tr.total th { font-weight: bold; }
table.bands td.bar, table.bands th.bar { width: 12em; padding: .25em .4em; }
table.bands td.bar svg { display: block; width: 100%; height: .8em; }
.swatch { display: inline-block; width: .9em; height: .9em; vertical-align: -.1em; margin-right: .3em; border-radius: 2px; }
svg.bar { display: block; width: 100%; height: 1.6em; }
.chart { max-width: 40em; margin: 1em 0 0; }
.chart .title { font-size: 13px; color: #55555d; margin: .6em 0 .1em; }
.ticks { position: relative; height: 1.4em; font-size: 13px; color: #55555d; }
.ticks span { position: absolute; top: 0; white-space: nowrap; }
.ticks .end { right: 0; }
.ticks .z95, .ticks .z98 { transform: translateX(-100%); color: #1d1d1f; padding: 0 3px; }
.ticks .z95 { left: 75%; } .ticks .z98 { left: 90%; }
.legend span { margin-right: 1.2em; white-space: nowrap; }
ol.words { columns: 10em; column-gap: 1.5em; padding-left: 2.6em; margin: 0; }
ol.words li { break-inside: avoid; }
ol.words .count { color: #55555d; }
details > summary { cursor: pointer; color: #1a4f8b; margin: .4em 0; }
.downloads a { margin-right: 1.2em; color: #1a4f8b; }
.text { border: 1px solid #d0d0d7; padding: 1em 1.2em; overflow-wrap: anywhere; }
@media (max-width: 480px) {
  body { font-size: 14px; }
  .page { padding: .8em .6em 2em; }
  .answer .headline { font-size: 1.5em; }
  .answer .sentence { font-size: 1.1em; }
  table.figures th, table.figures td, table.bands th, table.bands td { padding: .2em .3em; }
  table.bands .wide { display: none; }
  .text { padding: .6em .5em; }
}
@media print {
  @page { size: A4; margin: 15mm 14mm 18mm; @bottom-center { content: counter(page) " / " counter(pages); font-size: 9pt; color: #55555d; } }
  body { font-size: 10.5pt; }
  .page { max-width: none; padding: 0; }
  h2, h3 { break-after: avoid; }
  table, tr, figure, .chart, .answer { break-inside: avoid; }
  details > summary { color: #1d1d1f; }
  .downloads, .screen-only { display: none; }
  .text { border: none; padding: 0; }
  * { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)";

}  // namespace

// The title is text and is escaped; the style sheets go in as they are. The palette follows
// kPageStyle, so where the two set the same property with equal specificity, the palette wins.
std::string pageHead(const std::string& title) {
    return "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n" + std::string(kPageSecurityPolicy) +
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
           htmlEscaped(title) + "</title>\n<style>\n" + kPageStyle + paletteStyle() + "</style>\n</head>\n<body>\n";
}

// The band's class on the header selects the background, the border and the colour of the mark
// inside it, so the mark that answerLines() writes needs no colour of its own.
std::string answerBlock(const TextProfile& p, const std::string& what) {
    return "<header class=\"answer " + std::string(bandStyle(verdictOf(p))) + "\">\n<h1>" + htmlEscaped(what) +
           "</h1>\n" + answerLines(p) + "</header>\n";
}

// A negative v.known means there is no coverage to show: the percentage and the notes on the known
// words are then left out, while the mark, the sentence, and the readers' answer and left-out line
// where not empty, still appear.
std::string answerLines(const TextProfile& p) {
    Verdict v = verdictOf(p);
    int64_t known = v.known;
    std::string block = "<p class=\"headline\"><span class=\"mark\">" + std::string(bandMark(v)) + "</span>";
    std::string headline = readerHeadline(p);
    // The readers' headline goes before the bare percentage, which stands in only when that
    // headline is empty.
    if (!headline.empty()) block += htmlEscaped(headline);
    else if (known >= 0) block += "覆盖率 " + percentText(known);
    block += "</p>\n<p class=\"sentence\">" + htmlEscaped(verdictSentence(p, v)) + "</p>\n";
    std::string answer = readerAnswer(p, v);
    if (!answer.empty()) block += "<p class=\"ladder\">" + htmlEscaped(answer) + "</p>\n";
    if (known >= 0) {
        // The known classes the text has beyond the lists and the names.
        std::string known4 = p.rungsCounted ? std::string(readerName(p.reader)) + "及以下各级的词" : "四级、六级词汇";
        std::vector<std::string> apart = {"专有名词"};
        if (p.acronyms.types) apart.push_back("缩略词");
        if (p.abbreviations.types) apart.push_back("缩写");
        if (p.knownWordsGiven) apart.push_back("本班已知的词");
        // Joins the list as Chinese does, with "、" between items and "和" before the last. With
        // acronyms and the class's own words it reads 四级、六级词汇、专有名词、缩略词和本班已知的词; with the names
        // alone, 四级、六级词汇和专有名词.
        for (size_t k = 0; k < apart.size(); ++k) known4 += (k + 1 < apart.size() ? "、" : "和") + apart[k];
        block += "<p class=\"note\">覆盖率：" + known4 + "占全部词次的 " + percentText(known) +
                 "；读懂一篇文章约需 95%，独立阅读约需 98%。</p>\n";
        // The class's own words, where given: how many, and how much of
        // the text they made known beyond the rungs and the names.
        if (p.knownWordsGiven)
            block += "<p class=\"note known\">本班已知词表 " + std::to_string(p.knownWordsOfClass) + " 个词，在文中占 " +
                     std::to_string(p.knownTokensOfClass) + " 个词次（" + percentText(permille(p.knownTokensOfClass, p.tokens)) +
                     "）。</p>\n";
    }
    // What the reading did not count, so that the figures are read as of
    // the words alone.
    std::string leftOut = leftOutText(p);
    if (!leftOut.empty()) block += "<p class=\"note leftout\">" + leftOut + "。</p>\n";
    return block;
}

namespace {

// Units with one decimal, the same on every system.
std::string unitsText(double units) {
    // Adding 0.5 before the cut rounds to the nearest tenth: 562.26 becomes 5623 tenths and
    // "562.3". Whole numbers keep a locale's decimal comma out of the SVG. The value must not be
    // negative, since quotient and remainder would each carry the sign.
    long long tenths = static_cast<long long>(units * 10 + 0.5);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

// Each class takes the stretch between the running sums before and after it. With `from` 0.8 and
// 1000 tokens, of which 700 are level 4, 150 level 6 and 150 other, level 4 ends at 0.7 and is not
// drawn; level 6 runs from 0.7 to 0.85, is cut at 0.8 and gets x 0 and width 250; the other words
// get x 250 and width 750.
std::string coverageBar(const TextProfile& p, double from, bool marks) {
    const double kWidth = 1000;
    // Maps `from` to 0 and a share of 1 to 1000; `from` must be below 1, or the divisor is 0.
    auto xOf = [&](double share) { return (share - from) / (1 - from) * kWidth; };
    std::string svg = "<svg class=\"bar\" viewBox=\"0 0 1000 30\" preserveAspectRatio=\"none\" aria-hidden=\"true\">"
                      "<rect width=\"1000\" height=\"30\" fill=\"#eeeeee\"/>";
    uint64_t before = 0;
    for (int c : kPageOrder) {
        // Without tokens there are no shares to divide out, and the bar stays plain grey.
        if (!p.tokens) break;
        uint64_t tokens = pageFigures(p, c).tokens;
        double start = static_cast<double>(before) / static_cast<double>(p.tokens);
        // Added before the test below, so that a class left of `from` still moves the start of
        // those after it.
        before += tokens;
        double end = static_cast<double>(before) / static_cast<double>(p.tokens);
        if (!tokens || end <= from) continue;
        double x = xOf(start > from ? start : from);
        svg += "<rect x=\"" + unitsText(x) + "\" width=\"" + unitsText(xOf(end) - x) + "\" height=\"30\" fill=\"" +
               kClassLooks[c].fill + "\"/>";
    }
    if (marks) {
        // The lines are not clipped, so `from` must not exceed 0.95 when marks are asked for. From
        // 0.8 they fall at 750 and 900, where the style sheet puts their labels.
        for (int mark : {95, 98}) {
            std::string x = unitsText(xOf(mark / 100.0));
            // The drawing is stretched to the width of its box; the non-scaling stroke keeps the
            // lines from being stretched along with it.
            svg += "<line x1=\"" + x + "\" y1=\"0\" x2=\"" + x +
                   "\" y2=\"30\" stroke=\"#1d1d1f\" stroke-width=\"2\" vector-effect=\"non-scaling-stroke\"/>";
        }
    }
    return svg + "</svg>";
}

std::string coverageChart(const TextProfile& p) {
    // The bars are hidden from screen readers by aria-hidden, so this label carries the main
    // figures in words.
    std::string chart = "<figure class=\"chart\" aria-label=\"覆盖率 " + percentText(verdictPermille(p)) +
                        "，其中四级词汇 " + percentText(level4Permille(p)) + "\">\n";
    // A text without tokens gets no bars, only the legend.
    if (p.tokens) {
        chart += "<p class=\"title\">全部词次（竖线：95%、98%）</p>" + coverageBar(p, 0, true) +
                 "<div class=\"ticks\"><span>0%</span><span class=\"end\">100%</span></div>\n";
        chart += "<p class=\"title\">80%–100% 放大</p>" + coverageBar(p, 0.8, true) +
                 "<div class=\"ticks\"><span>80%</span><span class=\"z95\">95%</span>"
                 "<span class=\"z98\">98%</span><span class=\"end\">100%</span></div>\n";
    }
    chart += "<p class=\"legend\">";
    for (int c : kPageOrder)
        if (shownClass(p, c)) chart += "<span>" + classLabel(c) + "</span>";
    return chart + "</p>\n</figure>\n";
}

std::string figuresTable(const TextProfile& p) {
    std::string t = "<table class=\"figures\">\n<thead><tr><th>类别</th><th>词次</th><th>占词次</th>"
                    "<th>词种</th><th>占词种</th></tr></thead>\n<tbody>\n";
    for (int c : kPageOrder) {
        if (!shownClass(p, c)) continue;
        const ClassFigures f = pageFigures(p, c);
        t += "<tr class=\"class" + std::to_string(c) + "\"><th>" + classLabel(c) + "</th><td>" +
             std::to_string(f.tokens) + "</td><td>" + percentText(permille(f.tokens, p.tokens)) + "</td><td>" +
             std::to_string(f.types) + "</td><td>" + percentText(permille(f.types, p.types)) + "</td></tr>\n";
    }
    // The total's shares go through permille() like those of the rows, so the treatment of a zero
    // total is left to that one function.
    t += "<tr class=\"total\"><th>合计</th><td>" + std::to_string(p.tokens) + "</td><td>" +
         percentText(permille(p.tokens, p.tokens)) + "</td><td>" + std::to_string(p.types) + "</td><td>" +
         percentText(permille(p.types, p.types)) + "</td></tr>\n</tbody>\n</table>\n";
    return t;
}

std::string bandTable(const TextProfile& p) {
    if (!p.rungsCounted) return std::string();
    std::string t = "<h2>词频段</h2>\n<table class=\"bands\">\n<thead><tr><th>词频段</th><th>词次</th>"
                    "<th>占词次</th><th>累计</th><th>词种</th><th class=\"wide\">占词种</th><th class=\"bar wide\">图示</th></tr></thead>\n"
                    "<tbody>\n";
    // An empty `sum` leaves the cumulative cell blank but keeps the cell, so the columns stay in
    // line. The "wide" cells must be the same ones in the head, the rows and the total, because
    // the style sheet hides them together on narrow screens.
    auto row = [&p](const std::string& what, const ClassFigures& f, const std::string& sum, bool bar) {
        std::string r = "<tr><th>" + what + "</th><td>" + std::to_string(f.tokens) + "</td><td>" +
                        percentText(permille(f.tokens, p.tokens)) + "</td><td>" + sum + "</td><td>" +
                        std::to_string(f.types) + "</td><td class=\"wide\">" + percentText(permille(f.types, p.types)) +
                        "</td><td class=\"bar wide\">";
        // The test on p.tokens also guards the division below.
        if (bar && p.tokens) {
            // Its share of all tokens, as wide as the cell.
            r += "<svg viewBox=\"0 0 1000 10\" preserveAspectRatio=\"none\" aria-hidden=\"true\"><rect width=\"" +
                 unitsText(1000.0 * static_cast<double>(f.tokens) / static_cast<double>(p.tokens)) +
                 "\" height=\"10\" fill=\"" + kClassLooks[kLevel6].fill + "\"/></svg>";
        }
        return r + "</td></tr>\n";
    };
    uint64_t upTo = 0;
    for (int b = 1; b <= kBandCount; ++b) {
        // The last turn stands for kOffList, whatever its number, so that the words of no rank
        // come after the ranked bands.
        uint8_t band = static_cast<uint8_t>(b == kBandCount ? kOffList : b);
        const ClassFigures& f = p.bands[band];
        // Summed over the bands in rank order: with 1000 tokens, 700 in K1, none in K2 and 100 in
        // K3, K2 gets no row and K3 shows a share of 100 per mille and a running share of 800.
        upTo += f.tokens;
        if (!f.types) continue;
        std::string what = band == kOffList ? "不在词频表" : bandName(band);
        // The words of no rank get no running share, since they have no place in the order of
        // frequency.
        t += row(what, f, band == kOffList ? std::string() : percentText(permille(upTo, p.tokens)), true);
    }
    ClassFigures outside = outsideBands(p);
    // These tokens are in no band, yet the total below counts the whole text; this row accounts
    // for them.
    if (outside.types) t += row("专有名词等", outside, std::string(), false);
    t += "<tr class=\"total\"><th>合计</th><td>" + std::to_string(p.tokens) + "</td><td>" +
         percentText(permille(p.tokens, p.tokens)) + "</td><td></td><td>" + std::to_string(p.types) +
         "</td><td class=\"wide\">" + percentText(permille(p.types, p.types)) +
         "</td><td class=\"wide\"></td></tr>\n</tbody>\n</table>\n"
         "<p class=\"note\">词频段：按 COCA 词频排名（没有 COCA 排名时用 BNC）每 1000 词一段，K1 是最常用的 1000 词，"
         "20k+ 是排名 20000 以后的词；“不在词频表”的词没有排名。一个词按它的词头归段；专有名词等（专有名词、缩略词和缩写）不分段。</p>\n";
    return t;
}

// `c` indexes kClassLooks unchecked and must be from 0 to kPageClasses - 1. The colour comes from
// the ".swatch." rule that paletteStyle() writes for the same key.
std::string classLabel(int c) {
    return "<span class=\"swatch " + std::string(kClassLooks[c].key) + "\"></span>" + kClassLooks[c].name;
}
