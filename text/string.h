// String: the text type of the classic program's own data: the path slots,
// the title, the word lists and the file pickers' fields hold Strings. The
// code around them (the options, the reports, many texts, the browser's
// engine) speaks std::string and hands a String its bytes where the two meet.
//
// A value owns one heap buffer of NUL-terminated bytes, or holds a null pointer,
// which is the empty text. Every operation that produces an empty result stores
// null; every buffer is exactly length + 1 bytes, except the one reserve() hands
// out. Bytes are opaque (ANSI code page); the order is by unsigned byte value.
// Every operation that takes a text accepts a null pointer as the empty text.
#pragma once

#include <cstdint>

class String {
public:
    String() : m_text(nullptr) {}
    String(const char* text);  // NOLINT: implicit on purpose, as texts are passed everywhere
    explicit String(char c);
    String(const String& other);
    ~String();

    String& operator=(const char* text);
    String& operator=(const String& other);
    String& operator=(char c);

    // The buffer pointer itself: null for an empty value that holds no buffer.
    // After reserve() it is the pointer through which the buffer is filled.
    char* text() const { return m_text; }
    uint32_t length() const;

    // Releases the buffer and, for n > 0, hands out n + 1 bytes whose first byte is
    // the terminator; gives false and leaves the value null for n = 0.
    bool reserve(uint32_t n);

    String& append(const char* text);
    String& append(char c);
    String& operator+=(const char* text) { return append(text); }
    String& operator+=(char c) { return append(c); }

    String operator+(const char* text) const;

    bool operator==(const char* text) const;
    bool operator!=(const char* text) const { return !(*this == text); }
    bool operator>(const char* text) const;
    bool operator<(const char* text) const;
    bool operator>=(const char* text) const { return !(*this < text); }

private:
    char* m_text;
};

// The order of texts: empty first, then byte by byte as unsigned values, a text
// before every longer text it begins. Gives a negative, zero or positive int.
int compareTexts(const char* a, const char* b);

String left(const char* text, uint32_t n);   // n = 0 or n > length: the whole text
String right(const char* text, uint32_t n);  // n = 0 or n > length: the whole text
String reverse(const char* text);
