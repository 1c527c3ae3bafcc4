// The classic page's bytes, which are in the text's own encoding, as UTF-8 for
// the report page. The encoding is decided once, on the bytes from the first
// one beyond ASCII on (at least kDecideBytes of them, or all there are): UTF-8
// when most of them read as UTF-8, or as UTF-8 leave no more bad bytes than as
// GBK; else GBK. From then on every byte that does not decode in
// that encoding, and every byte 0 (which a browser would drop), is shown as
// U+FFFD and counted: nothing is dropped silently.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "text/text_file.h"

class PageTextDecoder {
public:
    enum Encoding { kAscii, kUtf8, kGbk };  // kAscii: no byte beyond ASCII so far

    // Decodes the next bytes into `out`, exactly as they are but for the
    // decoding (no line ends are changed). A character cut at the end waits
    // for the next bytes.
    void decode(const char* bytes, size_t size, TextWriter& out);
    // The end: a character still waiting was cut short.
    void finish(TextWriter& out);

    Encoding encoding() const { return m_encoding; }
    uint64_t replaced() const { return m_replaced; }

    static const size_t kDecideBytes = 1 << 16;

private:
    size_t decodeOne(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to);
    size_t decodeSome(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to);
    size_t decodeCarried(const unsigned char* bytes, size_t size, TextWriter& out);
    void decide(const unsigned char* p, const unsigned char* end);
    void decodeDecided(const char* bytes, size_t size, TextWriter& out);
    void decodeUndecided(TextWriter& out);

    Encoding m_encoding = kAscii;
    uint64_t m_replaced = 0;
    unsigned char m_carry[4];  // the start of a character cut by the block's end
    size_t m_carried = 0;
    std::string m_undecided;  // from the first byte beyond ASCII, until there are enough to decide
};
