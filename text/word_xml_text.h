// The text a reader sees in the XML of a Word document's part (its body, a
// header or footer, its footnotes or endnotes), read in pieces of any size:
// the text of each run (w:t) with its entities decoded, a tab (w:tab) as a
// tab, a line break (w:br, w:cr) and the end of every paragraph (w:p), which
// also ends each cell of a table and each paragraph of a text box, as a line
// end. What a reader does not see is left out: text deleted in tracked
// changes (w:del, w:delText, w:moveFrom), field codes (w:instrText), a
// paragraph's properties (whose w:tab are tab stops), and the fallback copy of
// a drawing (mc:Fallback), which repeats a text box's text for older
// readers, and the notes that are the line drawn above the notes.
#pragma once

#include <cstddef>
#include <string>

#include "text/xml_scan.h"

class WordXmlText {
public:
    // Reads `size` bytes of the part's XML; its text goes to the end of `text`.
    void read(const char* xml, size_t size, std::string& text) { m_scan.read(xml, size, *this, text); }
    // At the end of the part; what it leaves is no text.
    void finish();

    // As XmlScan asks them.
    bool seen() const { return m_inText && !m_hidden && !m_inSeparator; }
    void tag(const XmlTag& tag, std::string& text);
    void put(std::string& text, char c) { text += c; }

private:
    XmlScan m_scan;
    int m_inText = 0;       // inside w:t
    int m_hidden = 0;       // inside elements whose text is not seen
    bool m_inSeparator = false;  // inside the note that is the line above the notes
};
