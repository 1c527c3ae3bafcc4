/*
 * Reads JSON step by step from blocks of bytes, holding one block at a time, so a document need
 * not be in memory whole. begin() takes the start of a value and tells its type; for a container
 * the caller then asks nextMember() or nextElement() until it gives false, calling begin() for
 * each value inside. m_depth, m_fresh and m_inName carry the state between these calls, so a value
 * must be read or skipped before the next is asked for. Input that breaks the grammar throws
 * NotJson, and end() checks what follows the outermost value.
 */
#include "report/json_reader.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

bool isDigit(int c) { return c >= '0' && c <= '9'; }

// The UTF-8 bytes of a code point.
size_t utf8(unsigned point, char* bytes) {
    if (point < 0x80) {
        bytes[0] = static_cast<char>(point);
        return 1;
    }
    if (point < 0x800) {
        bytes[0] = static_cast<char>(0xC0 | (point >> 6));
        bytes[1] = static_cast<char>(0x80 | (point & 0x3F));
        return 2;
    }
    if (point < 0x10000) {
        bytes[0] = static_cast<char>(0xE0 | (point >> 12));
        bytes[1] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        bytes[2] = static_cast<char>(0x80 | (point & 0x3F));
        return 3;
    }
    bytes[0] = static_cast<char>(0xF0 | (point >> 18));
    bytes[1] = static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    bytes[2] = static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    bytes[3] = static_cast<char>(0x80 | (point & 0x3F));
    return 4;
}

}  // namespace

JsonReader::JsonReader(const JsonBlocks& next, int deepest) : m_next(next), m_deepest(deepest) {}

// m_at and m_end point into the block itself, so it must stay valid until the next one is fetched.
// Empty blocks are passed over, and after the end m_next is not asked again.
bool JsonReader::refill() {
    if (m_ended) return false;
    const unsigned char* data = nullptr;
    size_t size = 0;
    while (size == 0) {
        if (!m_next(data, size)) {
            m_ended = true;
            m_at = m_end = nullptr;
            return false;
        }
    }
    m_at = data;
    m_end = data + size;
    return true;
}

// The byte returned has already been taken; at the end of the input it is negative.
int JsonReader::afterWhitespace() {
    for (;;) {
        int c = take();
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return c;
    }
}

// With m_deepest at 2, "[[" opens and a third bracket throws. m_fresh tells the next call that no
// comma is due yet.
void JsonReader::open() {
    if (m_depth >= m_deepest) throw NotJson();
    ++m_depth;
    m_fresh = true;
}

JsonReader::Type JsonReader::begin() {
    if (!m_started) {
        m_started = true;
        if (peek() == 0xEF) {  // a byte order mark, and only that
            take();
            if (take() != 0xBB || take() != 0xBF) throw NotJson();
        }
    }
    int c = afterWhitespace();
    switch (c) {
        case '{': open(); return Type::kObject;
        case '[': open(); return Type::kArray;
        case '"': m_inName = false; return Type::kString;
        case 't': readLiteral("rue"); return Type::kTrue;
        case 'f': readLiteral("alse"); return Type::kFalse;
        case 'n': readLiteral("ull"); return Type::kNull;
        default:
            if (c == '-' || isDigit(c)) {
                readNumber(c);
                return Type::kNumber;
            }
            throw NotJson();
    }
}

// m_fresh is cleared because the closed container was itself an item of the one around it. Were it
// left set by an empty "[]", "[[] 1]" would pass without its comma.
bool JsonReader::closes(int c, int last) {
    if (c != last) return false;
    --m_depth;
    m_fresh = false;
    return true;
}

// True leaves the input just past the opening quote of a name, which must be read before begin()
// is called for its value. In {"a":1,} the brace after the comma is no quote, so it throws.
bool JsonReader::nextMember() {
    int c = afterWhitespace();
    if (closes(c, '}')) return false;
    if (m_fresh) {
        m_fresh = false;
    } else {
        if (c != ',') throw NotJson();
        c = afterWhitespace();
    }
    if (c != '"') throw NotJson();
    m_inName = true;
    return true;
}

// The comma is taken here but not the element, so "[1,]" gives true and then fails in begin() at
// the bracket.
bool JsonReader::nextElement() {
    int c = afterWhitespace();
    if (closes(c, ']')) return false;
    if (m_fresh) {
        m_fresh = false;
        // Checked before stepping back: at the end of the input m_at is null.
        if (c < 0) throw NotJson();
        --m_at;  // the element's first byte: taken from this block, so still in it
    } else if (c != ',') {
        throw NotJson();
    }
    return true;
}

void JsonReader::afterString() {
    if (!m_inName) return;
    m_inName = false;
    if (afterWhitespace() != ':') throw NotJson();
}

// `type` is what begin() has just returned. Numbers and literals were consumed there, so only
// strings and containers leave anything to pass over.
void JsonReader::skip(Type type) {
    // Without recursion: however deep the reader allows, the stack stays.
    std::vector<bool> open;  // the containers skipped that are open, innermost last: an object?
    auto enter = [this, &open](Type t) {
        if (t == Type::kObject || t == Type::kArray) open.push_back(t == Type::kObject);
        if (t == Type::kString) readString([](const char*, size_t) {});
    };
    enter(type);
    while (!open.empty()) {
        bool object = open.back();
        if (!(object ? nextMember() : nextElement())) {
            open.pop_back();
            continue;
        }
        if (object) readString([](const char*, size_t) {});
        enter(begin());
    }
}

// A zero byte ends the document as the end of the input does.
void JsonReader::end() {
    int c = afterWhitespace();
    if (c >= 0 && c != 0) throw NotJson();
}

void JsonReader::readLiteral(const char* rest) {
    for (; *rest; ++rest)
        if (take() != static_cast<unsigned char>(*rest)) throw NotJson();
}

// The digits are gathered in m_text because a number may run across two blocks. The byte after it
// is only peeked at and stays for the next call.
void JsonReader::readNumber(int first) {
    m_text.clear();
    m_text += static_cast<char>(first);
    bool negative = first == '-';
    int c = first;
    if (negative) {
        c = take();
        if (!isDigit(c)) throw NotJson();
        m_text += static_cast<char>(c);
    }
    // Nothing may follow a leading zero: "01" reads as 0, and the 1 left over is refused by the
    // call after.
    if (c != '0')
        while (isDigit(peek())) m_text += static_cast<char>(take());
    bool integral = true;
    if (peek() == '.') {
        integral = false;
        take();
        // strtod reads the decimal point of the locale, as the library has it read.
        const char* point = std::localeconv()->decimal_point;
        m_text += point && *point ? *point : '.';
        if (!isDigit(peek())) throw NotJson();
        while (isDigit(peek())) m_text += static_cast<char>(take());
    }
    if (peek() == 'e' || peek() == 'E') {
        integral = false;
        m_text += static_cast<char>(take());
        if (peek() == '+' || peek() == '-') m_text += static_cast<char>(take());
        if (!isDigit(peek())) throw NotJson();
        while (isDigit(peek())) m_text += static_cast<char>(take());
    }
    if (integral) {
        // Digits that fit in 64 bits, with or without a minus; past them a double.
        uint64_t value = 0;
        bool fits = true;
        for (size_t k = negative ? 1 : 0; k < m_text.size() && fits; ++k) {
            unsigned digit = static_cast<unsigned>(m_text[k] - '0');
            // Tested before multiplying, as the product could wrap. At 1844674407370955161 a
            // further 5 still fits, giving the largest 64-bit value, and a 6 does not.
            if (value > (UINT64_MAX - digit) / 10) fits = false;
            value = value * 10 + digit;
        }
        if (fits && !negative) {
            m_number.kind = JsonNumber::kUnsigned;
            m_number.unsignedValue = value;
            return;
        }
        if (fits && value <= uint64_t(1) << 63) {
            m_number.kind = JsonNumber::kInteger;
            // 2^63 has no positive int64_t to negate, so it is mapped to INT64_MIN directly.
            m_number.integer = value == uint64_t(1) << 63 ? INT64_MIN : -static_cast<int64_t>(value);
            return;
        }
    }
    // Fractions, exponents and integers out of range, such as -9223372036854775809, end here.
    m_number.kind = JsonNumber::kFloat;
    m_number.real = std::strtod(m_text.c_str(), nullptr);
    if (!std::isfinite(m_number.real)) throw NotJson();  // past the largest double
}

unsigned JsonReader::hex4() {
    unsigned point = 0;
    for (int k = 0; k < 4; ++k) {
        int c = take();
        unsigned digit;
        if (isDigit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            throw NotJson();
        point = point << 4 | digit;
    }
    return point;
}

size_t JsonReader::special(int first, char* bytes) {
    if (first == '\\') {
        switch (take()) {
            case '"': bytes[0] = '"'; return 1;
            case '\\': bytes[0] = '\\'; return 1;
            case '/': bytes[0] = '/'; return 1;
            case 'b': bytes[0] = '\b'; return 1;
            case 'f': bytes[0] = '\f'; return 1;
            case 'n': bytes[0] = '\n'; return 1;
            case 'r': bytes[0] = '\r'; return 1;
            case 't': bytes[0] = '\t'; return 1;
            case 'u': {
                unsigned point = hex4();
                if (point >= 0xDC00 && point <= 0xDFFF) throw NotJson();  // a low surrogate alone
                if (point >= 0xD800 && point <= 0xDBFF) {  // a high one, only with its low one
                    if (take() != '\\' || take() != 'u') throw NotJson();
                    unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) throw NotJson();
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
                }
                return utf8(point, bytes);
            }
            default: throw NotJson();
        }
    }
    // A control character unescaped, or a byte of no well-formed UTF-8.
    // Else the byte ranges of RFC 3629: the second byte's by the first,
    // the others' 80..BF.
    unsigned lo = 0x80, hi = 0xBF;
    size_t length;
    if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        // The narrower bounds shut out longer spellings of smaller code points (after E0 and F0),
        // surrogates (after ED) and points past 0x10FFFF (after F4).
        if (first == 0xE0) lo = 0xA0;
        if (first == 0xED) hi = 0x9F;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        if (first == 0xF0) lo = 0x90;
        if (first == 0xF4) hi = 0x8F;
    } else {
        throw NotJson();
    }
    bytes[0] = static_cast<char>(first);
    for (size_t k = 1; k < length; ++k) {
        int c = take();
        if (c < 0 || static_cast<unsigned>(c) < lo || static_cast<unsigned>(c) > hi) throw NotJson();
        bytes[k] = static_cast<char>(c);
        // The narrowed range holds for the second byte alone.
        lo = 0x80;
        hi = 0xBF;
    }
    return length;
}
