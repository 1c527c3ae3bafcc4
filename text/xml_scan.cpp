/*
 * Holds the parts of the scanner that do not depend on the handler: decoding an entity to UTF-8,
 * looking up an attribute in a tag's text, and the reset between parts. The read() template
 * gathers an entity in m_entity up to its semicolon, then decodeEntity() leaves the character in
 * m_decoded for the handler to take byte by byte.
 */
#include "text/xml_scan.h"

#include <cstdlib>
#include <cstring>

namespace {

void putUtf8(std::string& text, uint32_t c) {
    // Zero, surrogates and values past the last code point become U+FFFD, so the bytes made are
    // valid UTF-8. U+20AC, for one, takes the three-byte branch and gives E2 82 AC.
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

}  // namespace

std::string XmlTag::attribute(const char* name) const {
    size_t length = std::strlen(name);
    // A match inside a longer name is passed over: asked for w:val in `w:b xw:val="0" w:val="1"`,
    // the first match follows an x, so the second one gives 1.
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        // The whole name, after a space and before its "=".
        if (at == 0 || !std::strchr(" \t\r\n", text[at - 1])) continue;
        size_t equals = text.find_first_not_of(" \t\r\n", at + length);
        if (equals == std::string::npos || text[equals] != '=') continue;
        size_t quote = text.find_first_not_of(" \t\r\n", equals + 1);
        if (quote == std::string::npos || (text[quote] != '"' && text[quote] != '\'')) return std::string();
        size_t close = text.find(text[quote], quote + 1);
        // A value whose closing quote is absent, as in a tag cut at kMostXmlTag, runs to the end
        // of the text.
        return text.substr(quote + 1, close == std::string::npos ? std::string::npos : close - quote - 1);
    }
    return std::string();
}

void XmlScan::decodeEntity() {
    const std::string& e = m_entity;
    m_decoded.clear();
    if (e == "lt") m_decoded = "<";
    else if (e == "gt") m_decoded = ">";
    else if (e == "amp") m_decoded = "&";
    else if (e == "quot") m_decoded = "\"";
    else if (e == "apos") m_decoded = "'";
    else if (e.size() > 1 && e[0] == '#') {
        bool hex = e[1] == 'x' || e[1] == 'X';
        const char* digits = e.c_str() + (hex ? 2 : 1);
        char* stop = nullptr;
        // With no digits, as in `&#x;`, stop stays null and U+FFFD results. A number too large for
        // the type comes back as its greatest value, which the range test below turns away as
        // well.
        unsigned long c = *digits ? std::strtoul(digits, &stop, hex ? 16 : 10) : 0;
        putUtf8(m_decoded, stop && !*stop && c <= 0x10FFFF ? static_cast<uint32_t>(c) : 0xFFFD);
    } else {
        putUtf8(m_decoded, 0xFFFD);  // a document has no other entities
    }
}

// Drops a tag, entity or comment left open, so that the next part starts as plain content.
void XmlScan::finish() {
    m_state = State::kContent;
    m_tag.clear();
    m_entity.clear();
    m_quote = 0;
}
