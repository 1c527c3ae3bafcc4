#include "report/html_report.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "report/html_text.h"
#include "report/page_look.h"
#include "report/reader_level.h"
#include "report/reader_switch.h"
#include "report/words_file.h"

namespace {

// The layout: the answer and figures first, then the words to teach, then
// the text; the file holds the text first, as it is written while the text
// is graded.
const char kLayoutStyle[] = R"(<style>
.report { display: flex; flex-direction: column; }
.summary { order: 1; } .lists { order: 2; } .text-section { order: 3; }
.top p { margin: .3em 0; }
details.part:not(:only-of-type):first-of-type > summary::after { content: "：第 1 部分"; }
</style>
)";

// The names' look in the coloured text, as the palette gives it.
const std::string kNameLook = std::string("color: ") + kClassLooks[kPageNames].colour + "; font-style: " +
                              kClassLooks[kPageNames].font + "; text-decoration: none;";

// Words shown at once in each list; the rest wait behind a closed <details>.
const size_t kShownWords = 200;
// Words of each class beside the figures, before the text.
const size_t kTopWords = 20;

std::string number(uint64_t n) { return std::to_string(n); }

const char* encodingName(PageTextDecoder::Encoding encoding) {
    switch (encoding) {
        case PageTextDecoder::kUtf8: return "UTF-8";
        case PageTextDecoder::kGbk: return "GBK";
        default: return "ASCII";
    }
}

// The places of a class's words, the most frequent first (equal counts in
// byte order), at most `most` of them; of the other words, those of page
// class `pageClass` (the names, acronyms, abbreviations, or the rest); of
// the rest and the level-6 words, none that `reader`'s class knows.
std::vector<uint32_t> byCount(const GradedWords& words, int c, size_t most, int pageClass,
                              const ReportReader* reader = nullptr) {
    std::vector<uint32_t> order;
    for (size_t k = 0; k < words.size(c); ++k)
        if ((c != kOther || words.otherClass(k) == pageClass) &&
            (pageClass != kPageOther || !knownToClass(reader, words.word(c, k))))
            order.push_back(static_cast<uint32_t>(k));
    auto before = [&words, c](uint32_t a, uint32_t b) {
        uint64_t ca = words.count(c, a), cb = words.count(c, b);
        return ca != cb ? ca > cb : a < b;
    };
    if (order.size() > most) {
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(most), order.end(), before);
        order.resize(most);
        order.shrink_to_fit();
    } else {
        std::sort(order.begin(), order.end(), before);
    }
    return order;
}

void put(TextWriter& file, std::string_view text) { file.write(text.data(), text.size()); }

// "format 37 (format, formats, formatted, formatting)": a headword, its
// count and its forms in byte order, in parentheses where the headword is
// not the one form found (`forms` is then empty). Each word goes to the file
// as it is: a word may be as long as the text. A word to teach with a rung
// (none: Rung{}) carries it as its class ("r4" for 六级), by which the page
// hides the words the reader chosen on it knows (readerSwitchStyle).
void listItem(TextWriter& file, std::string_view headword, uint64_t count, const std::vector<std::string_view>& forms,
              Rung rung = Rung{}) {
    put(file, rung == Rung{} ? "<li>" : "<li class=\"" + rungClass(rung) + "\">");
    file.write("<span class=\"word\">");
    put(file, headword);
    put(file, "</span> <span class=\"count\">" + number(count) + "</span>");
    if (!forms.empty()) {
        file.write(" <span class=\"forms\">(");
        for (size_t k = 0; k < forms.size(); ++k) {
            if (k) file.write(", ");
            put(file, forms[k]);
        }
        file.write(")</span>");
    }
    file.write("</li>\n");
}

// The words to teach of class c, from the from-th of them to before the
// to-th, each with its rung where `rungs` (the class's, in this order) has them.
void taughtItems(TextWriter& file, const WordsToTeach& taught, int c, size_t from, size_t to,
                 const std::vector<Rung>& rungs) {
    std::vector<std::string_view> forms;
    size_t k = 0;
    for (const TaughtWord& t : taught.words) {
        if (taught.wordClass(t) != c) continue;
        if (k >= to) break;
        if (k++ < from) continue;
        std::string_view headword = taught.headword(t);
        forms.clear();
        if (t.size > 1 || taught.form(t, 0) != headword) {
            for (size_t f = 0; f < t.size; ++f) forms.push_back(taught.form(t, f));
            std::sort(forms.begin(), forms.end());
        }
        listItem(file, headword, t.count, forms, rungs.empty() ? Rung{} : rungs[k - 1]);
    }
}

// The rung of each word to teach of class c, in the order of the list: the
// lowest of its forms', as a headword's rung is the lowest that lists it.
std::vector<Rung> taughtRungs(const WordsToTeach& taught, int c, const Ladder& ladder, bool families) {
    std::vector<Rung> rungs;
    for (const TaughtWord& t : taught.words) {
        if (taught.wordClass(t) != c) continue;
        Rung lowest = Rung::BeyondGre;
        for (size_t f = 0; f < t.size; ++f) lowest = std::min(lowest, wordRung(ladder, taught.form(t, f), c, families));
        rungs.push_back(lowest);
    }
    return rungs;
}

// How many words of a list there are from the from-th on: the number, or,
// where the words have rungs, the number for each reader, the page showing
// the chosen one's (readerSwitchStyle).
std::string sizeText(size_t size, size_t from, const std::vector<Rung>& rungs) {
    if (rungs.empty()) return number(size - from);
    return eachReaderCount([&](Rung reader) {
        size_t n = 0;
        for (size_t k = from; k < rungs.size(); ++k) n += rungs[k] > reader;
        return n;
    });
}

// A list of words, `size` of them, keyed `key` and called `name`: the
// first ones shown, the rest folded; `items(from, to)` writes those from the
// from-th on.
void namedWordList(TextWriter& file, const char* key, const std::string& name, size_t size,
                   const std::function<void(size_t from, size_t to)>& items, const std::vector<Rung>& rungs = {}) {
    put(file, "<h3>" + name + " " + sizeText(size, 0, rungs) + " 个</h3>\n");
    if (size == 0) {
        file.write("<p class=\"none\">（无）</p>\n");
        return;
    }
    size_t shown = std::min(size, kShownWords);
    put(file, "<ol class=\"words\" lang=\"en\" data-class=\"" + std::string(key) + "\">\n");
    items(0, shown);
    file.write("</ol>\n");
    if (shown < size) {
        put(file, "<details class=\"more\"><summary>其余 " + sizeText(size, shown, rungs) + " 个" + name +
                      "（折叠时不打印）</summary>\n<ol class=\"words\" lang=\"en\" data-class=\"" + key +
                      "\" start=\"" + number(shown + 1) + "\">\n");
        items(shown, size);
        file.write("</ol>\n</details>\n");
    }
}

// A class's words to teach (or the names).
void wordList(TextWriter& file, int c, size_t size, const std::function<void(size_t from, size_t to)>& items,
              const std::vector<Rung>& rungs = {}) {
    const char* key = c == kLevel6 ? "level6" : c == kOther ? "other" : kClassLooks[c].key;
    namedWordList(file, key, kClassLooks[c].name, size, items, rungs);
}

// The words of the text that the class knows (its own known words), of
// every class but the names, acronyms and abbreviations (known to all):
// by class and place, the most frequent first.
std::vector<std::pair<int, uint32_t>> knownByCount(const GradedWords& words, const ReportReader* reader) {
    std::vector<std::pair<int, uint32_t>> known;
    for (int c = 0; c < kWordClasses; ++c)
        for (size_t k = 0; k < words.size(c); ++k)
            if ((c != kOther || !words.name(k)) && knownToClass(reader, words.word(c, k)))
                known.push_back({c, static_cast<uint32_t>(k)});
    std::sort(known.begin(), known.end(), [&words](const std::pair<int, uint32_t>& a, const std::pair<int, uint32_t>& b) {
        uint64_t ca = words.count(a.first, a.second), cb = words.count(b.first, b.second);
        if (ca != cb) return ca > cb;
        return words.word(a.first, a.second) < words.word(b.first, b.second);
    });
    return known;
}

// The most frequent words of both classes (`top`, by place), in their classes' look.
void topWords(TextWriter& file, const GradedWords& words, const std::vector<uint32_t> (&top)[kWordClasses]) {
    file.write("<div class=\"top\">\n<h2>最常出现的生词</h2>\n");
    for (int c : {kLevel6, kOther}) {
        put(file, "<p>" + classLabel(c) + "：");
        if (top[c].empty()) file.write("（无）");
        for (size_t i = 0; i < top[c].size(); ++i) {
            put(file, std::string(i ? "，" : "") + "<span class=\"" + kClassLooks[c].key + "\" lang=\"en\">");
            put(file, words.word(c, top[c][i]));
            put(file, "</span> " + number(words.count(c, top[c][i])));
        }
        file.write("</p>\n");
    }
    file.write("</div>\n");
}

// The lesson as files to take away, as links that download them; each file
// goes to the page as it is encoded, never whole. Of a text of a million
// distinct words they hold the most frequent kPageLessonWords: a page that
// carried all of them three times over would be some 600 MB more (the
// --words file holds them all).
const size_t kPageLessonWords = 10000;
void downloads(TextWriter& file, const std::string& name, const Lesson& lesson) {
    if (lesson.words.empty()) return;
    size_t dot = name.rfind('.');
    std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
    auto link = [&](const char* extension, const char* type, WordsFormat format, const std::string& label) {
        put(file, "<a download=\"" + htmlEscaped(stem + ".words." + extension) + "\" href=\"");
        DataAddressWriter data(type, [&file](const char* b, size_t n) { file.write(b, n); });
        writeWordsFile(lesson, format, name, [&data](const char* b, size_t n) { data.write(b, n); }, kPageLessonWords);
        data.finish();
        put(file, "\">" + label + "</a>");
    };
    std::string reader = readerName(lesson.reader);
    file.write("<p class=\"downloads\">");
    link("htm", "text/html;charset=utf-8", WordsFormat::kHtml, "下载生词表（" + reader + "，网页，可改释义后打印）");
    file.write(" ");
    link("csv", "text/csv;charset=utf-8", WordsFormat::kCsv, "下载需讲解的词（CSV，用 Excel 打开）");
    file.write(" ");
    link("tsv", "text/tab-separated-values;charset=utf-8", WordsFormat::kTsv, "下载词卡（TSV，可导入 Anki）");
    file.write("</p>\n");
    if (lesson.words.size() > kPageLessonWords)
        put(file, "<p class=\"note\">这三个文件只含出现最多的 " + number(kPageLessonWords) + " 个词（共 " +
                      number(lesson.words.size()) + " 个）；要全部的词，请用命令行的 --words。</p>\n");
}

// The other words on no rung that took the rung of their family base
// (laziness ← lazy, bedroom ← bed + room), the most frequent first, where the
// families were counted.
void familyList(TextWriter& file, const TextProfile& p, const GradedWords& words) {
    if (!p.rungsCounted || !p.familiesCounted || !p.ladder) return;
    std::vector<uint32_t> listed = byCount(words, kOther, SIZE_MAX, kPageOther);
    std::vector<std::pair<uint32_t, std::string_view>> families;
    for (uint32_t k : listed) {
        std::string_view family = ladderPlace(*p.ladder, words.word(kOther, k), kOther).family;
        if (!family.empty()) families.push_back({k, family});
    }
    if (families.empty()) return;
    put(file, "<h2>派生词（按词根的级别算）</h2>\n<ol class=\"words\" lang=\"en\" data-class=\"families\">\n");
    for (const auto& f : families) {
        std::string base(f.second);
        size_t space = base.find(' ');
        if (space != std::string::npos) base.replace(space, 1, " + ");
        file.write("<li><span class=\"word\">");
        put(file, words.word(kOther, f.first));
        put(file, "</span> <span class=\"count\">" + number(words.count(kOther, f.first)) +
                      "</span> <span class=\"forms\">← " + base + "（" +
                      rungName(p.ladder->familyRung(f.second)) + "）</span></li>\n");
    }
    file.write("</ol>\n<p class=\"note\">派生词：不在任何一级的词表里，但由某级的词加上规则的词缀（如 -ness、un-）"
               "或由两个这样的词合成；按词根的级别算。</p>\n");
}

}  // namespace

HtmlReport::HtmlReport(const std::string& name, const SortedStringList& level6List, const ReportReader* reader)
    : m_name(name), m_level6List(level6List), m_reader(reader) {}

void HtmlReport::begin(TextWriter& file) {
    std::string head = pageHead("词汇分析：" + m_name);
    head.insert(head.find("</head>"), kLayoutStyle + ("<style>\n" + readerSwitchStyle() + "</style>\n"));
    head += "<main class=\"page report\">\n<section class=\"text-section\">\n<h2>全文</h2>\n"
            "<p class=\"legend\"><span class=\"l4\">" + std::string(kClassLooks[kLevel4].name) + "：正文颜色</span> <span class=\"l6\">" +
            kClassLooks[kLevel6].name + "：绿色，点线下划线</span> <span class=\"other\">" +
            kClassLooks[kOther].name + "：红色，实线下划线</span> <span class=\"names\">" +
            kClassLooks[kPageNames].name + "：灰色斜体</span></p>\n"
            "<p class=\"note\">全文已折叠，点击展开。打印时只打印已展开的部分；如需打印全文，请先展开。</p>\n";
    file.write(head.data(), head.size());
    m_text.begin(file);
}

void HtmlReport::page(TextWriter& file, const char* bytes, size_t size) { m_text.take(file, bytes, size); }

void HtmlReport::finish(TextWriter& file, const TextProfile& p, const GradedWords& words, const Lesson& lesson) {
    m_text.finish(file);
    std::string about = "字节数 " + number(p.bytes) + "（读入的文本，CR LF 算一个字节），文本编码 " +
                        encodingName(m_text.encoding());
    if (m_text.replaced())
        about += "；无法解码的字节 " + number(m_text.replaced()) + " 个，以 \xEF\xBF\xBD 显示";

    // The tail goes to the file piece by piece: its lists and download
    // files hold every word, and a word may be as long as the text.
    put(file, "</div>\n</details>\n" + NameMarks::styleOf(words, kNameLook) +
                  "</section>\n" + readerChoices(p, "词汇分析：" + m_name) + "<section class=\"summary\">\n" +
                  readerAnswers(p, "词汇分析：" + m_name) +
                  "<p class=\"about\">" + about + "。</p>\n");
    put(file, figuresTable(p) + coverageChart(p) + bandTable(p));
    {
        std::vector<uint32_t> top[kWordClasses];
        for (int c : {kLevel6, kOther}) top[c] = byCount(words, c, kTopWords, kPageOther, m_reader);
        topWords(file, words, top);
    }
    file.write("</section>\n<section class=\"lists\">\n<h2>需讲解的词（按出现次数）</h2>\n");
    {
        WordsToTeach taught = wordsToTeach(words, m_level6List, m_reader);
        bool laddered = p.rungsCounted && m_reader && m_reader->ladder;
        if (laddered) file.write("<p class=\"note\">只列出上面选的学生水平以上各级的词。</p>\n");
        for (int c : {kLevel6, kOther}) {
            size_t size = 0;
            for (const TaughtWord& t : taught.words) size += taught.wordClass(t) == c;
            // With the rungs, the words the reader chosen on the page knows are hidden.
            std::vector<Rung> rungs;
            if (laddered) rungs = taughtRungs(taught, c, *m_reader->ladder, m_reader->families);
            wordList(file, c, size, [&](size_t from, size_t to) { taughtItems(file, taught, c, from, to, rungs); },
                     rungs);
        }
        file.write("<h2>专有名词（按出现次数，算作已知词汇，不必教）</h2>\n");
        // The names, each a headword of its own, as the text writes them;
        // then the acronyms and the abbreviations, where the text has any.
        for (int apart : {kPageNames, kPageAcronyms, kPageAbbreviations}) {
            std::vector<uint32_t> listed = byCount(words, kOther, SIZE_MAX, apart);
            if (apart != kPageNames && listed.empty()) continue;
            if (apart != kPageNames)
                put(file, "<h2>" + std::string(kClassLooks[apart].name) + "（按出现次数，算作已知词汇，不必教）</h2>\n");
            wordList(file, apart, listed.size(), [&](size_t from, size_t to) {
                for (size_t i = from; i < to; ++i)
                    listItem(file, words.shown(kOther, listed[i]), words.count(kOther, listed[i]), {});
            });
        }
        if (m_reader && m_reader->known) {
            // What the class's own words took out of the words to teach, so
            // that a word known by mistake is seen.
            std::vector<std::pair<int, uint32_t>> known = knownByCount(words, m_reader);
            file.write("<h2>本班已知的词（按出现次数，算作已知词汇，不必教）</h2>\n");
            namedWordList(file, "known", "本班已知的词", known.size(), [&](size_t from, size_t to) {
                for (size_t i = from; i < to; ++i)
                    listItem(file, words.word(known[i].first, known[i].second),
                             words.count(known[i].first, known[i].second), {});
            });
        }
        familyList(file, p, words);
        downloads(file, m_name, lesson);
    }
    file.write("</section>\n</main>\n</body>\n</html>\n");
}
