/*
 * Writes the lesson as one HTML page through a byte sink. The head, with the style, title and
 * counts, is built as one string; each word shown then goes out in pieces as a list item, and the
 * closing tags follow. Headwords, glosses and sentences pass through putEscaped() and the title
 * through htmlEscaped(), so that their characters are not read as markup. putSentence() relies on
 * the mark the lesson keeps with each sentence.
 */
#include "report/lesson_page.h"

#include <algorithm>

#include "report/html_text.h"
#include "report/reader_level.h"

namespace {

// Sized for A4: two columns of 90 mm, a word two lines of some 3.3 mm, so
// that a page holds over 60 words with room for glosses that take a second
// line. On a screen the same, a sheet wide.
const char kStyle[] = R"(<style>
@page { size: A4; margin: 11mm 11mm 12mm; }
html { background: #e5e7eb; }
body { margin: 0; color: #111; font: 8pt/1.2 "Microsoft YaHei", "PingFang SC", "Noto Sans CJK SC", "WenQuanYi Micro Hei", sans-serif; }
main { box-sizing: border-box; width: 210mm; min-height: 297mm; margin: 4mm auto; padding: 11mm; background: #fff; }
h1 { font-size: 13pt; margin: 0 0 1mm; overflow-wrap: anywhere; }
.about { margin: 0 0 1mm; color: #333; }
.note { margin: 0 0 2mm; color: #55555d; }
ol.words { columns: 2; column-gap: 7mm; list-style: none; margin: 0; padding: 0; }
ol.words li { break-inside: avoid; padding: .25mm 0 .35mm; border-bottom: .2mm solid #d4d4d8; }
.hw { font-weight: bold; font-size: 8.5pt; }
.ph { color: #333; font-family: "Lucida Sans Unicode", "DejaVu Sans", "Noto Sans", sans-serif; }
.pos { color: #55555d; font-style: italic; }
.gloss { outline: none; }
.gloss:hover, .gloss:focus { background: #fef9c3; }
.gloss:empty::before { content: "＿＿＿＿"; color: #9ca3af; }
.ex { font-size: 7pt; color: #444; white-space: nowrap; overflow: hidden; text-overflow: ellipsis; }
.ex b { color: #111; text-decoration: underline; }
.tag { color: #55555d; margin-right: .6em; }
@media print {
  html { background: none; }
  main { width: auto; min-height: 0; margin: 0; padding: 0; }
  .note { display: none; }
  .gloss:empty::before { color: #d4d4d8; }
}
</style>
)";

void put(const ByteSink& out, std::string_view text) { out(text.data(), text.size()); }

// The bytes of a word or sentence, escaped for HTML as they go (a word may be
// as long as the text: it is never copied whole).
void putEscaped(const ByteSink& out, std::string_view text) {
    // `from` is the start of the run not yet written. For "a<b" the sink gets "a", then "&lt;",
    // then "b"; the `continue` in the switch goes on with the loop, so plain characters just
    // lengthen the run.
    size_t from = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        const char* escape = nullptr;
        switch (text[k]) {
            case '&': escape = "&amp;"; break;
            case '<': escape = "&lt;"; break;
            case '>': escape = "&gt;"; break;
            case '"': escape = "&quot;"; break;
            default: continue;
        }
        put(out, text.substr(from, k - from));
        put(out, escape);
        from = k + 1;
    }
    put(out, text.substr(from));
}

// The sentence from a little before its word, the word in bold.
void putSentence(const ByteSink& out, const Lesson& lesson, const LessonWord& w) {
    std::string_view s = lesson.sentence(w);
    size_t from = 0;
    // With markAt 40 the search covers bytes 16 to 39; a first space at 18 starts the text at 19,
    // 21 bytes before the word. With no space there, nothing is shown before the word. A space
    // byte is never part of a longer UTF-8 character, so the cut can't split one.
    if (w.markAt > kShownBeforeWord) {
        from = w.markAt;  // a space after the cut, never inside a character
        for (size_t k = w.markAt - kShownBeforeWord; k < w.markAt; ++k)
            if (s[k] == ' ') {
                from = k + 1;
                break;
            }
        put(out, "…");
    }
    putEscaped(out, s.substr(from, w.markAt - from));
    put(out, "<b>");
    putEscaped(out, s.substr(w.markAt, w.markSize));
    put(out, "</b>");
    // The rest is written whole: the .ex style keeps it to one line and cuts what overflows, which
    // is why the text before the word has to be short.
    putEscaped(out, s.substr(w.markAt + w.markSize));
}

}  // namespace

void writeLessonPage(const Lesson& lesson, const std::string& title, const ByteSink& out, size_t most) {
    std::string heading = "生词表：" + title;
    std::string reader = readerName(lesson.reader);
    size_t shown = std::min(most, lesson.words.size());
    size_t none = 0;
    // Counted over the words shown, not with withoutGloss(), so that the number matches the blanks
    // on this page when `most` cuts the list.
    for (size_t k = 0; k < shown; ++k) none += lesson.words[k].gloss().empty();
    std::string head = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n" +
                       std::string(kPageSecurityPolicy) +
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
                       htmlEscaped(heading) + "</title>\n" + kStyle + "</head>\n<body>\n<main class=\"handout\">\n<h1>" +
                       htmlEscaped(heading) + "</h1>\n<p class=\"about\">" + reader + "水平的学生要学的词 " +
                       std::to_string(lesson.words.size()) + " 个（" + reader +
                       "以上、专有名词以外的词），按出现次数排列；";
    if (shown < lesson.words.size()) head += "这里列出出现最多的 " + std::to_string(shown) + " 个；";
    // The empty lesson is tested first, because `none` is 0 there too.
    if (lesson.words.empty()) head += "没有需讲解的词。";
    else if (none == 0) head += "每个词都有释义。";
    else head += std::to_string(none) + " 个词词典里没有释义，留空待填。";
    head += "</p>\n<p class=\"note\">释义可以直接点击修改，改好后再打印（A4）。</p>\n<ol class=\"words\" lang=\"en\">\n";
    put(out, head);
    for (size_t k = 0; k < shown; ++k) {
        const LessonWord& w = lesson.words[k];
        put(out, "<li><span class=\"hw\">");
        putEscaped(out, w.headword);
        put(out, "</span>");
        if (!w.phonetic().empty()) {
            put(out, " <span class=\"ph\">/");
            putEscaped(out, w.phonetic());
            put(out, "/</span>");
        }
        if (!w.partOfSpeech().empty()) {
            put(out, " <span class=\"pos\">");
            putEscaped(out, w.partOfSpeech());
            put(out, "</span>");
        }
        // Written even when the gloss is empty: the reader fills it in here, and the style draws
        // the blank through :empty, which a space between the tags would defeat.
        put(out, " <span class=\"gloss\" lang=\"zh-CN\" contenteditable=\"true\">");
        putEscaped(out, w.gloss());
        put(out, "</span>\n<div class=\"ex\"><span class=\"tag\" lang=\"zh-CN\">" + std::string(rungName(w.rung)) + " · " +
                     lessonBandName(w.band()) + " · " + std::to_string(w.count) + " 次</span>");
        // A word with no sentence keeps its tag line; calling putSentence() for it would leave an
        // empty bold element.
        if (w.sentenceSize) putSentence(out, lesson, w);
        put(out, "</div></li>\n");
    }
    put(out, "</ol>\n</main>\n</body>\n</html>\n");
}
