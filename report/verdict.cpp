/*
 * Turns the counts of a text profile into a coverage band, then into the keys, styles and
 * sentences that the reports print. verdictOf is called first and its Verdict goes to the wording
 * functions; those that take a profile as well read the counts from it, so both must come from the
 * same text. Nothing is kept between calls.
 */
#include "report/verdict.h"

#include <vector>

#include "report/page_look.h"
#include "report/reader_level.h"

Verdict verdictOf(const TextProfile& p) {
    Verdict v;
    v.known = verdictPermille(p);
    v.fewEnglish = p.tokens < p.otherCharacters;
    // Tested before the thresholds, so a text without words, whose share is -1, never counts as
    // below 95%. 40 tokens beside 300 other characters give kFewEnglish; 150 tokens beside 300,
    // with 970 known, give k95 with fewEnglish still set.
    if (p.tokens < kVerdictTokens) v.band = v.fewEnglish ? Band::kFewEnglish : Band::kShort;
    else if (v.known >= 980) v.band = Band::k98;
    else if (v.known >= 950) v.band = Band::k95;
    else v.band = Band::kBelow;
    return v;
}

const char* bandKey(Band band) {
    switch (band) {
        case Band::k98: return "98";
        case Band::k95: return "95";
        case Band::kBelow: return "below";
        case Band::kShort: return "short";
        case Band::kFewEnglish: return "few-english";
    }
    return "";
}

const char* verdictReader(const TextProfile& p) { return p.rungsCounted ? readerKey(p.reader) : "cet6"; }

// Branches on rungsCounted as verdictReader does, so that the reader named and the tokens counted
// belong together; change both at once.
uint64_t verdictKnownTokens(const TextProfile& p) {
    return p.rungsCounted ? readerKnownTokens(rungFiguresOf(p), p.reader) : knownTokens(p);
}

int64_t verdictPermille(const TextProfile& p) { return permille(verdictKnownTokens(p), p.tokens); }

const char* bandStyle(const Verdict& v) {
    switch (v.band) {
        case Band::k98: return "band98";
        case Band::k95: return "band95";
        case Band::kBelow: return "band0";
        default: return "bandnone";
    }
}

const char* bandMark(const Verdict& v) {
    switch (v.band) {
        case Band::k98: return "达到 98%";
        case Band::k95: return "达到 95%";
        case Band::kBelow: return "未达 95%";
        case Band::kFewEnglish: return "英文太少";
        case Band::kShort: return v.known < 0 ? "没有单词" : "太短";
    }
    return "";
}

namespace {

// The classes of words to teach that the text has: level 6, and the other
// words that are not known (no name, acronym nor abbreviation), by the short
// names a sentence gives them.
std::string toTeach(const TextProfile& p) {
    if (p.rungsCounted) return std::string(readerName(p.reader)) + "以上的生词";
    std::vector<std::string> classes;
    if (p.classes[kLevel6].tokens) classes.push_back("六级词");
    // The class total includes names, acronyms and abbreviations: 12 tokens with 5, 3 and 1 of
    // these leave 3 to teach, while 9 would leave none.
    if (p.classes[kOther].tokens > p.names.tokens + p.acronyms.tokens + p.abbreviations.tokens)
        classes.push_back(kClassLooks[kOther].name);
    std::string list;
    for (size_t k = 0; k < classes.size(); ++k) list += (k ? "和" : "") + classes[k];
    return list;
}

}  // namespace

std::string verdictSentence(const TextProfile& p, const Verdict& v) {
    const std::string tokens = std::to_string(p.tokens);
    const std::string others = std::to_string(p.otherCharacters);
    if (v.band == Band::kFewEnglish) return "英文太少（" + tokens + " 个词，另有 " + others + " 个其他文字），不下结论";
    if (v.band == Band::kShort) return v.known < 0 ? "文中没有英文单词。" : "文本太短（" + tokens + " 个词），不下结论";
    std::string sentence;
    // Only reached with 100 tokens or more, as kFewEnglish and kShort have returned.
    if (v.fewEnglish) sentence = "只就文中 " + tokens + " 个英文词而言（另有 " + others + " 个其他文字）：";
    std::string teach = toTeach(p);
    if (v.band == Band::k98) sentence += "学生可以独立阅读。";
    else if (v.band == Band::k95) sentence += "学生需在教师讲解下阅读：请先讲解" + teach;
    else sentence += "生词太多：请先讲解" + teach + "，再读全文。";
    return sentence;
}

namespace {

// Tenths of a percent as the pages write them: "94.2%".
std::string percentOf(int64_t permille) {
    // 942 gives 94 and 2. A share of -1 would print as "0.-1%", so the caller returns before it.
    return std::to_string(permille / 10) + "." + std::to_string(permille % 10) + "%";
}

}  // namespace

std::string readerHeadline(const TextProfile& p) {
    int64_t known = verdictPermille(p);
    if (!p.rungsCounted || known < 0) return std::string();
    return std::string(readerName(p.reader)) + "水平的学生：已认识 " + percentOf(known);
}

std::string readerAnswer(const TextProfile& p, const Verdict& v) {
    if (!p.rungsCounted || v.band == Band::kShort || v.band == Band::kFewEnglish) return std::string();
    // 950 and 980 repeat the thresholds of verdictOf and must change with them.
    RungFigures figures = rungFiguresOf(p);
    return std::string("读懂约需") + readerName(readerNeeded(figures, 950)) + "（95%），独立阅读约需" +
           readerName(readerNeeded(figures, 980)) + "（98%）";
}
