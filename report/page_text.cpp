#include "report/page_text.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "report/utf8_text.h"
#include "os/code_pages.h"

namespace {

// Code page 936, asked of the system once, when a GBK text is first met (a
// static is made once, however many threads meet it first).
const uint16_t* gbkTable() {
    static const std::unique_ptr<uint16_t[]> table = [] {
        std::unique_ptr<uint16_t[]> made(new uint16_t[kGbkTableSize]());
        fillGbkTable(made.get());
        return made;
    }();
    return table.get();
}

char* putUtf8(char* to, uint32_t c) {
    if (c < 0x80) {
        *to++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *to++ = static_cast<char>(0xC0 | c >> 6);
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *to++ = static_cast<char>(0xE0 | c >> 12);
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *to++ = static_cast<char>(0xF0 | c >> 18);
        *to++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
        *to++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return to;
}

const uint32_t kReplacement = 0xFFFD;

// The length of the GBK character at p and its character: 1 or 2; 0 when the
// byte there begins none; -1 when `end` cuts it.
int gbkLength(const unsigned char* p, const unsigned char* end, const uint16_t* table, uint32_t& c) {
    unsigned b = p[0];
    if (b < 0x80) {
        c = b;
        return 1;
    }
    if (b >= 0x81 && b <= 0xFE) {
        if (p + 1 >= end) return -1;
        unsigned trail = p[1];
        if (trail >= 0x40 && trail <= 0xFE && table[b * 256 + trail]) {
            c = table[b * 256 + trail];
            return 2;
        }
    }
    c = table[b];
    return c ? 1 : 0;
}

// Whether any of eight bytes is 0 or beyond ASCII.
bool anyToDecode(uint64_t eight) {
    return ((eight - 0x0101010101010101ull) | eight) & 0x8080808080808080ull;
}

}  // namespace

// Chooses the encoding by the bytes from the first beyond ASCII to `end`.
// Bytes beyond ASCII seldom form UTF-8 by chance, while most pairs of them are
// some GBK character: a text where most such characters read as UTF-8 is
// UTF-8, and otherwise the encoding that leaves fewer bad bytes is taken.
void PageTextDecoder::decide(const unsigned char* p, const unsigned char* end) {
    const uint16_t* table = gbkTable();
    uint64_t goodUtf8 = 0, badUtf8 = 0, badGbk = 0;
    for (const unsigned char* q = p; q < end;) {
        int bad;
        int n = utf8Length(q, end, bad);
        if (n < 0) break;
        badUtf8 += n == 0;
        goodUtf8 += n > 1;
        q += n > 0 ? n : 1;
    }
    for (const unsigned char* q = p; q < end;) {
        uint32_t c;
        int n = gbkLength(q, end, table, c);
        if (n < 0) break;
        badGbk += n == 0;
        q += n > 0 ? n : 1;
    }
    m_encoding = goodUtf8 >= badUtf8 || badUtf8 <= badGbk ? kUtf8 : kGbk;
}

// Decodes the character at p (p < end) into `to`; gives the bytes taken, or
// 0 when `end` cuts the character and more bytes are still to come.
size_t PageTextDecoder::decodeOne(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to) {
    unsigned b = *p;
    if (b != 0 && b < 0x80) {
        *to++ = static_cast<char>(b);
        return 1;
    }
    if (b != 0 && m_encoding == kAscii) decide(p, end);
    uint32_t c = 0;
    int bad = 1;
    int n = b == 0 ? 0 : m_encoding == kUtf8 ? utf8Length(p, end, bad) : gbkLength(p, end, gbkTable(), c);
    if (n < 0 && !atEnd) return 0;
    if (n <= 0) {
        // One U+FFFD for the longest start of a UTF-8 character, as a name is
        // replaced; a GBK byte that begins none is one byte.
        to = putUtf8(to, kReplacement);
        ++m_replaced;
        return static_cast<size_t>(n < 0 || m_encoding == kUtf8 ? bad : 1);
    }
    if (m_encoding == kUtf8)
        for (int k = 0; k < n; ++k) *to++ = static_cast<char>(p[k]);
    else
        to = putUtf8(to, c);
    return static_cast<size_t>(n);
}

// Decodes from p towards end into the room at `to`, which holds at least
// three bytes for each byte given; gives how many bytes were taken: all but a
// character that `end` cuts, when more bytes are to come.
size_t PageTextDecoder::decodeSome(const unsigned char* p, const unsigned char* end, bool atEnd, char*& to) {
    const unsigned char* start = p;
    while (p < end) {
        // Most of a page is ASCII, moved eight bytes at a time.
        if (end - p >= 8) {
            uint64_t eight;
            std::memcpy(&eight, p, 8);
            if (!anyToDecode(eight)) {
                std::memcpy(to, p, 8);
                to += 8;
                p += 8;
                continue;
            }
        }
        size_t n = decodeOne(p, end, atEnd, to);
        if (n == 0) break;
        p += n;
    }
    return static_cast<size_t>(p - start);
}

// A character that the last block cut, completed from the start of this one;
// gives how many bytes of this block went into it.
size_t PageTextDecoder::decodeCarried(const unsigned char* bytes, size_t size, TextWriter& out) {
    unsigned char joined[8];
    std::memcpy(joined, m_carry, m_carried);
    size_t more = size < 4 ? size : 4;  // a character has at most four bytes
    std::memcpy(joined + m_carried, bytes, more);
    size_t length = m_carried + more;
    char* to = out.room(3 * length);
    size_t taken = 0;
    while (taken < m_carried) {
        size_t n = decodeOne(joined + taken, joined + length, false, to);
        if (n == 0) break;
        taken += n;
    }
    out.commit(to);
    if (taken < m_carried) {  // still cut: the block was too short to complete it
        std::memmove(m_carry, joined + taken, length - taken);
        m_carried = length - taken;
        return size;
    }
    size_t used = taken - m_carried;
    m_carried = 0;
    return used;
}

void PageTextDecoder::decode(const char* bytes, size_t size, TextWriter& out) {
    if (!m_undecided.empty()) {
        m_undecided.append(bytes, size);
        if (m_undecided.size() >= kDecideBytes) decodeUndecided(out);
        return;
    }
    if (m_encoding == kAscii) {
        const char* end = bytes + size;
        const char* beyond = std::find_if(bytes, end, [](char b) { return static_cast<unsigned char>(b) >= 0x80; });
        if (beyond != end && static_cast<size_t>(end - beyond) < kDecideBytes) {
            decodeDecided(bytes, static_cast<size_t>(beyond - bytes), out);  // ASCII: no decision needed
            m_undecided.assign(beyond, end);
            return;
        }
    }
    decodeDecided(bytes, size, out);
}

// The bytes kept to decide on: decided on and decoded.
void PageTextDecoder::decodeUndecided(TextWriter& out) {
    std::string bytes;
    bytes.swap(m_undecided);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data());
    decide(p, p + bytes.size());
    decodeDecided(bytes.data(), bytes.size(), out);
}

void PageTextDecoder::decodeDecided(const char* bytes, size_t size, TextWriter& out) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + size;
    if (m_carried) p += decodeCarried(p, size, out);
    // Three bytes out for each byte in at most, and the writer's room is one buffer.
    const size_t kSlice = TextWriter::kBufferSize / 4;
    while (p < end) {
        const unsigned char* stop = end - p > static_cast<ptrdiff_t>(kSlice) ? p + kSlice : end;
        char* to = out.room(3 * static_cast<size_t>(stop - p));
        size_t taken = decodeSome(p, stop, false, to);
        out.commit(to);
        p += taken;
        if (p < stop && stop == end) {  // a character cut at the block's end waits
            m_carried = static_cast<size_t>(end - p);
            std::memcpy(m_carry, p, m_carried);
            p = end;
        }
    }
}

void PageTextDecoder::finish(TextWriter& out) {
    if (!m_undecided.empty()) decodeUndecided(out);
    if (!m_carried) return;
    char* to = out.room(3 * m_carried);
    decodeSome(m_carry, m_carry + m_carried, true, to);
    out.commit(to);
    m_carried = 0;
}
