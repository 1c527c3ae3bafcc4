// The report page of one text, for people: in Chinese, UTF-8, one file that
// needs no network and no script. It is written while the text is graded: the
// head and the coloured text first, from the classic page's bytes as the pass
// writes them (so the text is never read again and memory stays bounded), then
// the answer, the figures, the chart and the words to teach, once they are
// known. The page's layout shows those first; the text follows them, folded
// (a closed <details> is neither laid out nor printed), in sections of
// kSectionBytes of the classic page each, so that a long one loads and scrolls.
#pragma once

#include <memory>
#include <string>

#include "grading/page_copy.h"
#include "report/graded_words.h"
#include "report/lesson.h"
#include "report/page_text.h"
#include "report/reader_level.h"
#include "report/text_profile.h"
#include "text/string_list.h"
#include "text/text_file.h"

class HtmlReport {
public:
    // `name` is the text's file name, UTF-8; the level-6 list gives the
    // headwords of the words to take away; the words `reader`'s class knows
    // are not taught but listed apart (null: none). Both must outlive the
    // report.
    HtmlReport(const std::string& name, const SortedStringList& level6List, const ReportReader* reader = nullptr);

    // The head, the styles and the start of the coloured text.
    void begin(TextWriter& file);
    // The next bytes of the classic page.
    void page(TextWriter& file, const char* bytes, size_t size);
    // Instead of page(): the coloured text made piece by piece on the
    // threads that grade, written into `file` (grading/page_copy.h).
    std::unique_ptr<PageCopy> pageCopy(TextWriter& file) { return m_text.copyInto(file); }
    // The end of the text, then the figures of the whole of it (`profile`'s
    // figures; its words may be left out), its level-6 and other words, and
    // the lesson (made of the same words) to take away.
    void finish(TextWriter& file, const TextProfile& profile, const GradedWords& words, const Lesson& lesson);

    // A section ends at the first line end after this many bytes of the classic
    // page (about a third of them are the text's own), or, in a text without
    // line ends, at a space a quarter further on.
    static constexpr size_t kSectionBytes = 3u << 20;

private:
    std::string m_name;
    const SortedStringList& m_level6List;
    const ReportReader* m_reader;
    ReportPageText m_text{kSectionBytes};  // the coloured text
};
