#include "report/reader_switch.h"

#include "report/html_text.h"
#include "report/page_look.h"
#include "report/reader_level.h"
#include "report/verdict.h"

namespace {

Rung readerAt(int k) { return static_cast<Rung>(static_cast<int>(kFirstReader) + k); }

// "#reader-KEY:STATE ~ SECTION TARGET" for each reader, KEY filled in, as
// one selector list.
std::string eachReader(const char* state, const char* section, const char* target) {
    std::string selectors;
    for (int k = 0; k < kReaderCount; ++k) {
        std::string key = readerKey(readerAt(k)), what = target;
        for (size_t at; (at = what.find("KEY")) != std::string::npos;) what.replace(at, 3, key);
        selectors += std::string(k ? ",\n" : "") + "#reader-" + key + ":" + state + " ~ " + section + " " + what;
    }
    return selectors;
}

// The words to teach that each reader knows: of the rungs up to the reader's.
std::string knownRungs() {
    std::string selectors;
    for (int k = 0; k < kReaderCount; ++k)
        for (int rung = 0; rung <= k; ++rung)
            selectors += std::string(selectors.empty() ? "" : ",\n") + "#reader-" + readerKey(readerAt(k)) +
                         ":checked ~ .lists li." + rungClass(readerAt(rung));
    return selectors;
}

}  // namespace

// The radio buttons are out of sight but not out of reach: Tab reaches the
// checked one, the arrow keys move the choice, and the focus shows on its label.
const std::string& readerSwitchStyle() {
    static const std::string style =
        ".reader-choice { position: absolute; opacity: 0; width: 1px; height: 1px; margin: 0; }\n"
        ".readers { margin: 0 0 .6em; }\n"
        ".readers label { display: inline-block; margin: 0 .25em .3em 0; padding: 0 .7em; border: 1px solid #9ca3af;"
        " border-radius: 1em; color: #1a4f8b; cursor: pointer; white-space: nowrap; }\n"
        ".answers .answer, .lists .sizes > span { display: none; }\n" +
        eachReader("checked", ".summary", ".for-KEY") + " { display: block; }\n" +
        eachReader("checked", ".lists", ".for-KEY") + " { display: inline; }\n" +
        eachReader("checked", ".summary", "[for=reader-KEY]") +
        " { background: #1a4f8b; border-color: #1a4f8b; color: #fff; }\n" +
        eachReader("focus", ".summary", "[for=reader-KEY]") + " { outline: 2px solid #1d1d1f; outline-offset: 2px; }\n" +
        knownRungs() + " { display: none; }\n" + "@media print { .readers { display: none; } }\n";
    return style;
}

std::string readerChoices(const TextProfile& p, const std::string& what) {
    if (!p.rungsCounted) return std::string();
    std::string choices = "<h1>" + htmlEscaped(what) + "</h1>\n";
    for (int k = 0; k < kReaderCount; ++k) {
        Rung reader = readerAt(k);
        choices += std::string("<input type=\"radio\" name=\"reader\" class=\"reader-choice\" id=\"reader-") +
                   readerKey(reader) + "\" aria-describedby=\"readers-name\"" + (reader == p.reader ? " checked" : "") +
                   ">\n";
    }
    return choices;
}

std::string readerAnswers(const TextProfile& p, const std::string& what) {
    if (!p.rungsCounted) return answerBlock(p, what);
    std::string answers = "<header class=\"answers\">\n<p class=\"readers\"><span id=\"readers-name\">学生水平：</span>";
    for (int k = 0; k < kReaderCount; ++k) {
        std::string key = readerKey(readerAt(k));
        answers += "<label for=\"reader-" + key + "\">" + readerName(readerAt(k)) + "</label>";
    }
    answers += "</p>\n";
    // The chosen reader's answer first: it is the one a page without its
    // style sheet, or a reader of its text alone, meets first. Each answer is
    // the profile's as another reader reads it (the page's profile is of
    // figures, without words: its copy is small).
    TextProfile as = p;
    for (int k = -1; k < kReaderCount; ++k) {
        if (k >= 0 && readerAt(k) == p.reader) continue;
        as.reader = k < 0 ? p.reader : readerAt(k);
        answers += "<div class=\"answer " + std::string(bandStyle(verdictOf(as))) + " for-" + readerKey(as.reader) +
                   "\">\n" + answerLines(as) + "</div>\n";
    }
    return answers + "</header>\n";
}

std::string rungClass(Rung rung) { return "r" + std::to_string(static_cast<int>(rung)); }

std::string eachReaderCount(const std::function<size_t(Rung reader)>& sizeFor) {
    std::string sizes = "<span class=\"sizes\">";
    for (int k = 0; k < kReaderCount; ++k)
        sizes += std::string("<span class=\"for-") + readerKey(readerAt(k)) + "\">" +
                 std::to_string(sizeFor(readerAt(k))) + "</span>";
    return sizes + "</span>";
}
