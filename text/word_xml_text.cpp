#include "text/word_xml_text.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A tag longer than this (attributes of a few hundred bytes are usual) is
// cut: its name, which is all that is asked of it, comes first.
const size_t kMostTag = 4096;
const size_t kMostEntity = 16;

// The elements whose content a reader does not see.
bool isHidden(const std::string& name) {
    return name == "w:del" || name == "w:delText" || name == "w:moveFrom" || name == "w:instrText" ||
           name == "w:pPr" || name == "mc:Fallback";
}

void putUtf8(std::string& text, uint32_t c) {
    if (c == 0 || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = 0xFFFD;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool endsWith(const std::string& value, const char* end) {
    size_t length = std::strlen(end);
    return value.size() >= length && value.compare(value.size() - length, length, end) == 0;
}

}  // namespace

void WordXmlText::putEntity(std::string& text) {
    const std::string& e = m_entity;
    if (e == "lt") text += '<';
    else if (e == "gt") text += '>';
    else if (e == "amp") text += '&';
    else if (e == "quot") text += '"';
    else if (e == "apos") text += '\'';
    else if (e.size() > 1 && e[0] == '#') {
        bool hex = e[1] == 'x' || e[1] == 'X';
        const char* digits = e.c_str() + (hex ? 2 : 1);
        char* stop = nullptr;
        unsigned long c = *digits ? std::strtoul(digits, &stop, hex ? 16 : 10) : 0;
        putUtf8(text, stop && !*stop && c <= 0x10FFFF ? static_cast<uint32_t>(c) : 0xFFFD);
    } else {
        putUtf8(text, 0xFFFD);  // a document has no other entities
    }
}

void WordXmlText::endTag(std::string& text) {
    const std::string& tag = m_tag;
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') return;  // a declaration
    bool closing = tag[0] == '/';
    bool empty = !closing && m_tagLast == '/';
    size_t from = closing ? 1 : 0;
    size_t end = tag.find_first_of(" \t\r\n/", from);
    std::string name = tag.substr(from, end == std::string::npos ? std::string::npos : end - from);
    if (isHidden(name)) {
        if (!empty) m_hidden += closing ? (m_hidden > 0 ? -1 : 0) : 1;
        return;
    }
    // The separator lines above the notes are notes of a type of their own.
    if (name == "w:footnote" || name == "w:endnote") {
        m_inSeparator = !closing && !empty && tag.find("w:type=") != std::string::npos;
        return;
    }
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

void WordXmlText::read(const char* xml, size_t size, std::string& text) {
    for (const char* at = xml; at < xml + size; ++at) {
        char c = *at;
        switch (m_state) {
        case State::kContent:
            if (c == '<') {
                m_state = State::kTag;
                m_tag.clear();
                m_tagLast = 0;
                m_quote = 0;
            } else if (m_inText && !m_hidden && !m_inSeparator) {
                if (c == '&') {
                    m_state = State::kEntity;
                    m_entity.clear();
                } else {
                    text += c;
                }
            }
            break;
        case State::kEntity:
            if (c == ';') {
                putEntity(text);
                m_state = State::kContent;
            } else if (m_entity.size() < kMostEntity) {
                m_entity += c;
            }
            break;
        case State::kTag:
            if (m_quote) {
                if (c == m_quote) m_quote = 0;
            } else if (c == '"' || c == '\'') {
                m_quote = c;
            } else if (c == '>') {
                endTag(text);
                m_state = State::kContent;
                break;
            }
            if (m_tag.size() < kMostTag) m_tag += c;
            m_tagLast = c;  // a tag cut short still tells whether it closes itself
            if (m_tag == "!--" || m_tag == "![CDATA[") {
                m_state = m_tag == "!--" ? State::kComment : State::kCdata;
                m_tag.clear();
            }
            break;
        case State::kComment:
            m_tag += c;
            if (endsWith(m_tag, "-->")) m_state = State::kContent;
            if (m_tag.size() > 8) m_tag.erase(0, m_tag.size() - 3);
            break;
        case State::kCdata:
            m_tag += c;
            if (endsWith(m_tag, "]]>")) {
                if (m_inText && !m_hidden && !m_inSeparator) text.append(m_tag, 0, m_tag.size() - 3);
                m_state = State::kContent;
                break;
            }
            if (m_tag.size() > 8) {
                // What is sure not to be the end mark is text.
                if (m_inText && !m_hidden && !m_inSeparator) text.append(m_tag, 0, m_tag.size() - 3);
                m_tag.erase(0, m_tag.size() - 3);
            }
            break;
        }
    }
}

void WordXmlText::finish() {
    m_state = State::kContent;
    m_tag.clear();
    m_entity.clear();
    m_quote = 0;
    m_inText = m_hidden = 0;
    m_inSeparator = false;
}
