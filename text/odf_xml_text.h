// The text a reader sees in an OpenDocument text (.odt), read from the XML of
// its parts in pieces of any size, one kind of text a pass: the headers
// (styles.xml), the body (content.xml), the footers (styles.xml), then the
// footnotes and the endnotes (content.xml), so that the text comes in the
// order a Word document's does, each pass streaming its part again.
//
// Paragraphs and headings (text:p, text:h) end with a line end, wherever
// they stand: in lists, table cells, frames and text boxes. Within a
// paragraph white space is collapsed as the format says (a run of spaces,
// tabs and line ends is one space, none at the paragraph's ends), and
// text:s (text:c spaces), text:tab and text:line-break are what they stand
// for. What a reader does not see is left out: the tracked changes' record
// (text:tracked-changes, which holds the deleted text; an insertion's text
// stands in the body), comments (office:annotation), a note's mark
// (text:note-citation) and, in the body, the note itself (its own pass), a
// list's stored label (text:number), ruby text, a frame's title and
// description, and embedded binary data.
#pragma once

#include <cstddef>
#include <string>

#include "text/xml_scan.h"

enum class OdfPass { kHeaders, kBody, kFooters, kFootnotes, kEndnotes };

class OdfXmlText {
public:
    // Begins a pass over a part.
    void start(OdfPass pass);
    // Reads `size` bytes of the part's XML; its text goes to the end of `text`.
    void read(const char* xml, size_t size, std::string& text) { m_scan.read(xml, size, *this, text); }

    // What the passes so far have met, that a later pass reads.
    bool metFooters() const { return m_metFooters; }
    bool metFootnotes() const { return m_metFootnotes; }
    bool metEndnotes() const { return m_metEndnotes; }

    // As XmlScan asks them.
    bool seen() const { return m_region > 0 && m_hidden == 0 && m_paragraphs > 0; }
    void tag(const XmlTag& tag, std::string& text);
    void put(std::string& text, char c);

private:
    bool hides(const std::string& name) const;
    bool isRegion(const XmlTag& tag) const;
    void putSpaces(std::string& text, char c, unsigned count);

    XmlScan m_scan;
    OdfPass m_pass = OdfPass::kBody;
    int m_region = 0;      // inside what this pass reads
    int m_hidden = 0;      // inside elements whose text is not seen
    int m_paragraphs = 0;  // paragraphs open within the region
    bool m_inPassNote = false;  // inside a text:note of the class this pass reads
    bool m_atSpace = true;      // a white space now is collapsed away
    bool m_pendingSpace = false;  // a collapsed space, given when text follows
    bool m_lineHasText = false;   // text since the last line end
    bool m_metFooters = false, m_metFootnotes = false, m_metEndnotes = false;
};
