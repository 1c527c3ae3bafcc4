#include "text/odf_xml_text.h"

#include <cstdlib>

namespace {

bool isParagraph(const std::string& name) { return name == "text:p" || name == "text:h"; }

bool isHeader(const std::string& name) {
    return name == "style:header" || name == "style:header-left" || name == "style:header-first";
}

bool isFooter(const std::string& name) {
    return name == "style:footer" || name == "style:footer-left" || name == "style:footer-first";
}

// The most spaces one text:s gives: a document has a handful, and no more
// than its tag's bytes, so that the text is never longer than the XML it
// comes from (which the bounds of a document bound).
const unsigned long kMostSpaces = 16;

}  // namespace

void OdfXmlText::start(OdfPass pass) {
    m_scan.finish();
    m_pass = pass;
    m_region = m_hidden = m_paragraphs = 0;
    m_inPassNote = false;
    m_atSpace = true;
    m_pendingSpace = m_lineHasText = false;
}

bool OdfXmlText::hides(const std::string& name) const {
    if (name == "text:note-body") return m_pass != OdfPass::kFootnotes && m_pass != OdfPass::kEndnotes;
    return name == "text:tracked-changes" || name == "office:annotation" || name == "text:note-citation" ||
           name == "text:number" || name == "text:ruby-text" || name == "svg:title" || name == "svg:desc" ||
           name == "office:binary-data";
}

bool OdfXmlText::isRegion(const XmlTag& tag) const {
    switch (m_pass) {
    case OdfPass::kHeaders: return isHeader(tag.name);
    case OdfPass::kBody: return tag.name == "office:text";
    case OdfPass::kFooters: return isFooter(tag.name);
    default: return tag.name == "text:note-body" && m_inPassNote;
    }
}

void OdfXmlText::putSpaces(std::string& text, char c, unsigned count) {
    if (m_pendingSpace) text += ' ';
    m_pendingSpace = false;
    text.append(count, c);
    m_atSpace = true;
    m_lineHasText = m_lineHasText || c != '\n';
}

void OdfXmlText::tag(const XmlTag& tag, std::string& text) {
    const std::string& name = tag.name;
    if (name == "text:note") {
        if (tag.closing) {
            m_inPassNote = false;
        } else if (!tag.empty) {
            std::string kind = tag.attribute("text:note-class");
            if (kind == "endnote") m_metEndnotes = true;
            else m_metFootnotes = true;
            m_inPassNote = (m_pass == OdfPass::kEndnotes) == (kind == "endnote");
        }
    }
    if (m_pass == OdfPass::kHeaders && isFooter(name)) m_metFooters = true;
    if (tag.empty) {
        if (!m_region || m_hidden) return;
        if (isParagraph(name)) {
            // An empty paragraph is an empty line.
            if (m_paragraphs && m_lineHasText) text += '\n';
            text += '\n';
            m_lineHasText = false;
            m_pendingSpace = false;
            m_atSpace = true;
            return;
        }
        if (!m_paragraphs) return;
        if (name == "text:s") {
            std::string count = tag.attribute("text:c");
            unsigned long n = count.empty() ? 1 : std::strtoul(count.c_str(), nullptr, 10);
            putSpaces(text, ' ', static_cast<unsigned>(n < 1 ? 1 : n > kMostSpaces ? kMostSpaces : n));
        } else if (name == "text:tab") {
            putSpaces(text, '\t', 1);
        } else if (name == "text:line-break") {
            m_pendingSpace = false;  // a space before a line's end is none
            text += '\n';
            m_atSpace = true;
            m_lineHasText = false;
        }
        return;
    }
    if (hides(name)) {
        m_hidden += tag.closing ? (m_hidden > 0 ? -1 : 0) : 1;
        return;
    }
    if (isRegion(tag)) {
        m_region += tag.closing ? (m_region > 0 ? -1 : 0) : 1;
        return;
    }
    if (!isParagraph(name) || !m_region || m_hidden) return;
    if (!tag.closing) {
        // A paragraph within a paragraph (a text box's) begins a line of its own.
        if (m_paragraphs && m_lineHasText) text += '\n';
        ++m_paragraphs;
    } else if (m_paragraphs) {
        --m_paragraphs;
        text += '\n';
    }
    m_pendingSpace = false;
    m_atSpace = true;
    m_lineHasText = false;
}

void OdfXmlText::put(std::string& text, char c) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        if (!m_atSpace) m_pendingSpace = true;
        m_atSpace = true;
        return;
    }
    if (m_pendingSpace) text += ' ';
    m_pendingSpace = false;
    m_atSpace = false;
    m_lineHasText = true;
    text += c;
}
