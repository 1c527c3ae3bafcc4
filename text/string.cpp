/*
 * Implements the owning text value and the free functions that compare, cut and reverse texts.
 * Results are built in a new malloc block, and the value that owns the block frees it. The length
 * is not stored but counted up to the terminator at each request, so whoever fills a reserved
 * buffer must terminate it.
 */
#include "text/string.h"

#include <cstdlib>
#include <cstring>

namespace {

uint32_t textLength(const char* text) {
    return text ? static_cast<uint32_t>(std::strlen(text)) : 0;
}

// A block of exactly length + 1 bytes holding the given bytes, or null when
// there are none: the two forms every operation's result takes.
char* copyBytes(const char* bytes, uint32_t length) {
    if (length == 0) return nullptr;
    char* block = static_cast<char*>(std::malloc(length + 1));
    if (!block) std::abort();  // out of memory is a fatal stop
    std::memcpy(block, bytes, length);
    block[length] = '\0';
    return block;
}

}  // namespace

int compareTexts(const char* a, const char* b) {
    bool aEmpty = !a || !*a;
    bool bEmpty = !b || !*b;
    // Null and "" compare equal here, and strcmp is not reached with a null pointer. An empty a
    // against "x" gives 0 - 1 = -1.
    if (aEmpty || bEmpty) return (aEmpty ? 0 : 1) - (bEmpty ? 0 : 1);
    // strcmp compares the bytes as unsigned char, which is the order wanted.
    return std::strcmp(a, b);
}

String::String(const char* text) : m_text(copyBytes(text, textLength(text))) {}

String::String(char c) : m_text(nullptr) {
    if (c != '\0') m_text = copyBytes(&c, 1);
}

String::String(const String& other) : m_text(copyBytes(other.m_text, other.length())) {}

String::~String() { std::free(m_text); }

String& String::operator=(const char* text) {
    // Covers self-assignment, and null assigned to an empty value.
    if (text == m_text) return *this;
    // Copied before the old buffer is freed, because text may point into that buffer, as in s =
    // s.text() + 1.
    char* block = copyBytes(text, textLength(text));
    std::free(m_text);
    m_text = block;
    return *this;
}

String& String::operator=(const String& other) { return *this = other.m_text; }

String& String::operator=(char c) {
    // A '\0' makes this an empty text, so the value becomes null.
    char one[2] = {c, '\0'};
    return *this = one;
}

uint32_t String::length() const { return textLength(m_text); }

// The old content is freed first and not carried over, so a text to be copied in must not lie in
// this value's own buffer.
bool String::reserve(uint32_t n) {
    std::free(m_text);
    m_text = nullptr;
    if (n == 0) return false;
    m_text = static_cast<char*>(std::malloc(static_cast<size_t>(n) + 1));
    if (!m_text) std::abort();
    m_text[0] = '\0';
    return true;
}

String& String::append(const char* text) {
    uint32_t a = textLength(text);
    uint32_t b = length();
    if (a + b == 0) return *this;
    char* block = static_cast<char*>(std::malloc(static_cast<size_t>(a) + b + 1));
    if (!block) std::abort();
    if (b) std::memcpy(block, m_text, b);
    if (a) std::memcpy(block + b, text, a);
    block[a + b] = '\0';
    // Freed only after both copies, so a value can be appended to itself.
    std::free(m_text);
    m_text = block;
    return *this;
}

String& String::append(char c) {
    char one[2] = {c, '\0'};
    return append(one);
}

String String::operator+(const char* text) const {
    String result(*this);
    result.append(text);
    return result;
}

bool String::operator==(const char* text) const { return compareTexts(m_text, text) == 0; }
bool String::operator>(const char* text) const { return compareTexts(m_text, text) > 0; }
bool String::operator<(const char* text) const { return compareTexts(m_text, text) < 0; }

String left(const char* text, uint32_t n) {
    uint32_t len = textLength(text);
    if (n == 0 || n > len) n = len;
    // For "abcde" and 2, reserve hands out 3 bytes, of which "ab" fills two and the terminator the
    // third.
    String result;
    result.reserve(n);
    if (n) {
        std::memcpy(result.text(), text, n);
        result.text()[n] = '\0';
    }
    return result;
}

String right(const char* text, uint32_t n) {
    uint32_t len = textLength(text);
    if (n == 0 || n > len) n = len;
    // For "abcde" and 2 this starts at offset 3 and gives "de". With n at 0 or above the length, n
    // has become the length and the offset is 0.
    return left(text ? text + (len - n) : nullptr, n);
}

String reverse(const char* text) {
    uint32_t len = textLength(text);
    String result;
    result.reserve(len);
    for (uint32_t i = 0; i < len; ++i) result.text()[i] = text[len - 1 - i];
    // reserve terminated only the first byte, which the loop has overwritten, so the end is set
    // here.
    if (len) result.text()[len] = '\0';
    return result;
}
