// The pieces of a document's XML, read in pieces of any size, as a reader of
// its text needs them: each tag by its name (and whether it closes, or
// closes itself), and the character data, its entities and CDATA sections
// decoded. Comments and declarations are no text. A handler says what the
// tags mean and takes the characters:
//   bool seen() const                   whether character data is text here
//   void tag(const XmlTag&, std::string& text)
//   void put(std::string& text, char c) a character of text (a byte of UTF-8)
// The format's own readers (WordXmlText, OdfXmlText) are such handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct XmlTag {
    std::string name;
    bool closing;         // </name>
    bool empty;           // <name/>
    const std::string& text;  // the tag as it stands, without its < and >, cut after kMostXmlTag bytes

    // The value of attribute `name` (as the tag writes it, entities not
    // decoded), or empty.
    std::string attribute(const char* name) const;
};

// A tag longer than this (attributes of a few hundred bytes are usual) is
// cut: its name, which is what is asked of it, comes first.
const size_t kMostXmlTag = 4096;

class XmlScan {
public:
    template <class Handler>
    void read(const char* xml, size_t size, Handler& handler, std::string& text);
    // At the end of a part; what it leaves is no text.
    void finish();

private:
    template <class Handler>
    void putEntity(Handler& handler, std::string& text);
    template <class Handler>
    void endTag(Handler& handler, std::string& text);
    // The entity's character as UTF-8 into m_decoded: one the XML defines, a
    // character reference, or U+FFFD.
    void decodeEntity();

    enum class State { kContent, kTag, kEntity, kComment, kCdata };
    State m_state = State::kContent;
    std::string m_tag;      // the tag being read, without its < and >
    std::string m_entity;   // the entity being read, without its & and ;
    std::string m_decoded;  // an entity's character
    char m_quote = 0;       // inside a quoted attribute value of a tag
    char m_tagLast = 0;     // the last character of the tag, kept where the tag is cut
};

template <class Handler>
void XmlScan::putEntity(Handler& handler, std::string& text) {
    decodeEntity();
    for (char c : m_decoded) handler.put(text, c);
}

template <class Handler>
void XmlScan::endTag(Handler& handler, std::string& text) {
    const std::string& tag = m_tag;
    if (tag.empty() || tag[0] == '?' || tag[0] == '!') return;  // a declaration
    bool closing = tag[0] == '/';
    size_t from = closing ? 1 : 0;
    size_t end = tag.find_first_of(" \t\r\n/", from);
    XmlTag found{tag.substr(from, end == std::string::npos ? std::string::npos : end - from), closing,
                 !closing && m_tagLast == '/', tag};
    handler.tag(found, text);
}

template <class Handler>
void XmlScan::read(const char* xml, size_t size, Handler& handler, std::string& text) {
    for (const char* at = xml; at < xml + size; ++at) {
        char c = *at;
        switch (m_state) {
        case State::kContent:
            if (c == '<') {
                m_state = State::kTag;
                m_tag.clear();
                m_tagLast = 0;
                m_quote = 0;
            } else if (handler.seen()) {
                if (c == '&') {
                    m_state = State::kEntity;
                    m_entity.clear();
                } else {
                    handler.put(text, c);
                }
            }
            break;
        case State::kEntity:
            if (c == ';') {
                putEntity(handler, text);
                m_state = State::kContent;
            } else if (m_entity.size() < 16) {
                m_entity += c;
            }
            break;
        case State::kTag:
            if (m_quote) {
                if (c == m_quote) m_quote = 0;
            } else if (c == '"' || c == '\'') {
                m_quote = c;
            } else if (c == '>') {
                endTag(handler, text);
                m_state = State::kContent;
                break;
            }
            if (m_tag.size() < kMostXmlTag) m_tag += c;
            m_tagLast = c;  // a tag cut short still tells whether it closes itself
            if (m_tag == "!--" || m_tag == "![CDATA[") {
                m_state = m_tag == "!--" ? State::kComment : State::kCdata;
                m_tag.clear();
            }
            break;
        case State::kComment:
            m_tag += c;
            if (m_tag.size() >= 3 && m_tag.compare(m_tag.size() - 3, 3, "-->") == 0) m_state = State::kContent;
            if (m_tag.size() > 8) m_tag.erase(0, m_tag.size() - 3);
            break;
        case State::kCdata:
            m_tag += c;
            if (m_tag.size() >= 3 && m_tag.compare(m_tag.size() - 3, 3, "]]>") == 0) {
                if (handler.seen())
                    for (size_t k = 0; k + 3 < m_tag.size(); ++k) handler.put(text, m_tag[k]);
                m_state = State::kContent;
                break;
            }
            if (m_tag.size() > 8) {
                // What is sure not to be the end mark is text.
                if (handler.seen())
                    for (size_t k = 0; k + 3 < m_tag.size(); ++k) handler.put(text, m_tag[k]);
                m_tag.erase(0, m_tag.size() - 3);
            }
            break;
        }
    }
}
