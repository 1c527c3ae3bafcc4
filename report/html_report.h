// The report page of one text, for people: in Chinese, UTF-8, one file that
// needs no network and no script. It is written while the text is graded: the
// head and the coloured text first, from the classic page's bytes as the pass
// writes them (so the text is never read again and memory stays bounded), then
// the figures, the chart and the word lists, once they are known. The page's
// layout shows the figures first; the text follows them.
#pragma once

#include <string>

#include "report/name_marks.h"
#include "report/page_text.h"
#include "report/text_profile.h"
#include "text/text_file.h"

class HtmlReport {
public:
    explicit HtmlReport(const std::string& name);  // the text's file name, UTF-8

    // The head, the styles and the start of the coloured text.
    void begin(TextWriter& file);
    // The next bytes of the classic page.
    void page(TextWriter& file, const char* bytes, size_t size);
    // The end of the text, then the figures of the whole of it.
    void finish(TextWriter& file, const TextProfile& profile);

private:
    std::string m_name;
    NameMarks m_names;
    PageTextDecoder m_decoder;
};
