// JSON (RFC 8259) read as it comes, value by value, with nothing of it held
// but what the caller keeps: the merge reads reports whose words may be as
// long as the texts they were counted in.
//
// What it accepts is what the JSON library the reports are written with
// accepts in its strict parse: a UTF-8 byte order mark before the document,
// strings of well-formed UTF-8 with every escape of the RFC (\u0000 too;
// a surrogate only in a pair), numbers as the RFC has them, and after the
// document whitespace to the end or to a byte 0. Numbers are told apart as
// that library tells them: an integer without a sign in 64 bits unsigned, a
// negative one (or -0) in 64 bits signed, any other a double.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// The bytes to read, a block at a time: false, with nothing, at their end.
using JsonBlocks = std::function<bool(const unsigned char*& data, size_t& size)>;

// Thrown where the bytes are no JSON, or nest deeper than the reader allows.
struct NotJson {};

struct JsonNumber {
    enum Kind { kUnsigned, kInteger, kFloat };
    Kind kind = kUnsigned;
    uint64_t unsignedValue = 0;  // of kUnsigned
    int64_t integer = 0;         // of kInteger: a number with a minus sign
    double real = 0;             // of kFloat: a fraction, an exponent, or an integer past 64 bits
};

class JsonReader {
public:
    enum class Type { kObject, kArray, kString, kNumber, kTrue, kFalse, kNull };

    // At most `deepest` objects and arrays open at once: one more is refused
    // as it opens, before it costs anything.
    JsonReader(const JsonBlocks& next, int deepest);

    // The next value, where one is due: its type, with the whole of a number
    // (number()) or of true, false and null read; of a string, an object or an
    // array only the first byte.
    Type begin();
    // In an object begun: true at its next member, whose name is then read
    // with readString (the colon after it is taken with it); false at its end.
    bool nextMember();
    // In an array begun: true where its next element is due (begin it), false
    // at its end.
    bool nextElement();
    // The rest of a string begun (a value or a member's name), its bytes as
    // they are decoded handed to `sink(const char*, size_t)` a run at a time.
    template <typename Sink>
    void readString(Sink&& sink);
    // The rest of a value begun, read and let go.
    void skip(Type type);
    // After the document: nothing but whitespace to the end, or up to a byte 0.
    void end();

    const JsonNumber& number() const { return m_number; }

private:
    bool refill();
    int peek() { return m_at < m_end || refill() ? *m_at : -1; }
    int take() { return m_at < m_end || refill() ? *m_at++ : -1; }
    int afterWhitespace();
    void open();
    // Whether `c` is `last`, the end of the container open, which it closes.
    bool closes(int c, int last);
    void readNumber(int first);
    void readLiteral(const char* rest);
    // An escape or a character of more than one byte, its first byte taken:
    // its UTF-8 bytes in `bytes`, their number returned.
    size_t special(int first, char* bytes);
    unsigned hex4();
    void afterString();

    // Bytes that stand for themselves in a string.
    static bool plain(unsigned char c) { return c >= 0x20 && c != '"' && c != '\\' && c < 0x80; }

    const JsonBlocks& m_next;
    const unsigned char* m_at = nullptr;
    const unsigned char* m_end = nullptr;
    bool m_started = false;
    bool m_ended = false;
    int m_depth = 0;
    const int m_deepest;
    bool m_fresh = false;  // the container just opened has had no member yet
    bool m_inName = false;  // the string being read is a member's name
    JsonNumber m_number;
    std::string m_text;  // a number's bytes
};

template <typename Sink>
void JsonReader::readString(Sink&& sink) {
    for (;;) {
        const unsigned char* run = m_at;
        while (run < m_end && plain(*run)) ++run;
        if (run > m_at) {
            sink(reinterpret_cast<const char*>(m_at), static_cast<size_t>(run - m_at));
            m_at = run;
        }
        int c = take();
        if (c < 0) throw NotJson();
        if (c == '"') break;
        if (plain(static_cast<unsigned char>(c))) {  // the run had reached the end of a block
            char byte = static_cast<char>(c);
            sink(&byte, 1);
            continue;
        }
        char bytes[4];
        size_t n = special(c, bytes);
        sink(bytes, n);
    }
    afterString();
}
