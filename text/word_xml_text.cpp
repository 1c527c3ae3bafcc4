/*
 * Turns the tags that XmlScan reports into line ends, tabs and hyphens, and keeps the state by
 * which seen() lets character data through. Hidden elements are counted rather than flagged, so
 * text inside nested ones stays out until the outermost closes.
 */
#include "text/word_xml_text.h"

namespace {

// The elements whose content a reader does not see.
bool isHidden(const std::string& name) {
    return name == "w:del" || name == "w:delText" || name == "w:moveFrom" || name == "w:instrText" ||
           name == "w:pPr" || name == "mc:Fallback";
}

}  // namespace

void WordXmlText::tag(const XmlTag& tag, std::string& text) {
    const std::string& name = tag.name;
    bool closing = tag.closing, empty = tag.empty;
    if (isHidden(name)) {
        // A closing tag without its opening one leaves the count at 0: below 0 it would still read
        // as hidden and suppress the text that follows.
        if (!empty) m_hidden += closing ? (m_hidden > 0 ? -1 : 0) : 1;
        return;
    }
    // The separator lines above the notes are notes of a type of their own.
    if (name == "w:footnote" || name == "w:endnote") {
        m_inSeparator = !closing && !empty && tag.text.find("w:type=") != std::string::npos;
        return;
    }
    // Followed inside hidden elements too, ahead of the test below, so that m_inText is right when
    // they close.
    if (name == "w:t") {
        if (!empty) m_inText = closing ? 0 : 1;
        return;
    }
    if (m_hidden || m_inSeparator) return;
    if (name == "w:p") {
        if (closing || empty) text += '\n';
    } else if (!closing && (name == "w:tab")) {
        text += '\t';
    } else if (!closing && (name == "w:br" || name == "w:cr")) {
        text += '\n';
    } else if (!closing && name == "w:noBreakHyphen") {
        text += '-';
    }
}

void WordXmlText::finish() {
    m_scan.finish();
    m_inText = m_hidden = 0;
    m_inSeparator = false;
}
