/*
 * Tells a file's kind from its first bytes, and turns UTF-16 into UTF-8 piece by piece. The
 * decoder keeps a lone byte and a high surrogate in its members between calls, so one decoder
 * serves one input, its pieces given in order, with finish after the last. decode pairs bytes into
 * units, take pairs surrogates, and put writes the UTF-8 bytes.
 */
#include "text/text_decoding.h"

#include <cstring>
#include <string>

namespace {

// The length is passed, not measured, because some marks contain NUL bytes.
bool startsWith(const unsigned char* head, size_t size, const char* mark, size_t length) {
    return size >= length && std::memcmp(head, mark, length) == 0;
}

bool holds(const unsigned char* head, size_t size, const char* part) {
    size_t length = std::strlen(part);
    // Written as a sum because size - length would wrap when the head is shorter than the part.
    for (size_t at = 0; at + length <= size; ++at)
        if (head[at] == static_cast<unsigned char>(part[0]) && std::memcmp(head + at, part, length) == 0)
            return true;
    return false;
}

const uint32_t kReplacement = 0xFFFD;

}  // namespace

TextKind textKindOf(const unsigned char* head, size_t size) {
    if (size > kKindHeadSize) size = kKindHeadSize;
    if (startsWith(head, size, "\xFF\xFE\0\0", 4) || startsWith(head, size, "\0\0\xFE\xFF", 4))
        return TextKind::kUtf32;
    if (startsWith(head, size, "\xFF\xFE", 2)) return TextKind::kUtf16Le;
    if (startsWith(head, size, "\xFE\xFF", 2)) return TextKind::kUtf16Be;
    // A zip begins with a file's entry, or, when empty, with the end of its
    // directory. A Word document is a zip whose entries lie under word/;
    // their names stand uncompressed in the entries' headers. An OpenDocument
    // text begins with its member "mimetype", stored, which names its type.
    if (startsWith(head, size, "PK\x03\x04", 4) || startsWith(head, size, "PK\x05\x06", 4)) {
        // A stored member's bytes follow its name directly when its header has no extra field, so
        // name and type are sought as one string. The type may go on after it, as a template's
        // does.
        if (holds(head, size, (std::string("mimetype") + kOpenDocumentType).c_str())) return TextKind::kOpenDocument;
        // A zip whose first word/ name lies beyond the head is told as kZip here.
        return holds(head, size, "word/") ? TextKind::kWordDocument : TextKind::kZip;
    }
    if (startsWith(head, size, "%PDF-", 5)) return TextKind::kPdf;
    if (std::memchr(head, 0, size)) return TextKind::kNulBytes;
    return TextKind::kBytes;
}

// Writes one to four bytes and gives the position after them. U+20AC becomes E2 82 AC.
unsigned char* Utf16Decoder::put(unsigned char* out, uint32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<unsigned char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<unsigned char>(0xC0 | c >> 6);
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<unsigned char>(0xE0 | c >> 12);
        *out++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<unsigned char>(0xF0 | c >> 18);
        *out++ = static_cast<unsigned char>(0x80 | (c >> 12 & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c >> 6 & 0x3F));
        *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Takes one unit and writes at most six bytes: U+FFFD for a high surrogate left alone, then the
// unit itself.
unsigned char* Utf16Decoder::take(unsigned char* out, uint32_t unit) {
    bool high = unit >= 0xD800 && unit < 0xDC00;
    bool low = unit >= 0xDC00 && unit < 0xE000;
    if (m_high) {
        uint32_t waiting = m_high;
        m_high = 0;
        // D83D then DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        if (low) return put(out, 0x10000 + ((waiting - 0xD800) << 10) + (unit - 0xDC00));
        out = put(out, kReplacement);
    }
    // This also holds when another high surrogate was just given up: the new one waits in its
    // place.
    if (high) {
        m_high = unit;
        return out;
    }
    return put(out, low ? kReplacement : unit);
}

size_t Utf16Decoder::decode(const unsigned char* in, size_t size, unsigned char* out) {
    unsigned char* start = out;
    const unsigned char* end = in + size;
    // The waiting byte came first, so it is the upper half of a big-endian unit and the lower half
    // of a little-endian one.
    if (m_oddByte && in < end) {
        unsigned char second = *in++;
        out = take(out, m_bigEndian ? (m_byte << 8 | second) : (second << 8 | m_byte));
        m_oddByte = false;
    }
    // Most units of a text are ASCII: they go straight through.
    if (m_bigEndian) {
        for (; end - in >= 2; in += 2) {
            uint32_t unit = uint32_t(in[0]) << 8 | in[1];
            // With a high surrogate waiting, even an ASCII unit must go through take, so that
            // U+FFFD is written before it.
            if (unit < 0x80 && !m_high)
                *out++ = static_cast<unsigned char>(unit);
            else
                out = take(out, unit);
        }
    } else {
        for (; end - in >= 2; in += 2) {
            uint32_t unit = uint32_t(in[1]) << 8 | in[0];
            if (unit < 0x80 && !m_high)
                *out++ = static_cast<unsigned char>(unit);
            else
                out = take(out, unit);
        }
    }
    if (in < end) {
        m_byte = *in;
        m_oddByte = true;
    }
    return static_cast<size_t>(out - start);
}

size_t Utf16Decoder::finish(unsigned char* out) {
    unsigned char* start = out;
    // Both may be waiting, which makes six bytes; the surrogate came earlier in the input, so it
    // goes first.
    if (m_high) out = put(out, kReplacement);
    if (m_oddByte) out = put(out, kReplacement);
    m_high = 0;
    m_oddByte = false;
    return static_cast<size_t>(out - start);
}
