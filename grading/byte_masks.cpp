/*
 * Turns text into bit masks in two stages. The first sorts 64 bytes at a time into letters, spaces
 * and replaced bytes, by SSE2 compares or by a 256-entry table, and both ways take the replaced
 * bytes from kPageEscapes. The second, maskBytes, shifts those masks by one bit to compare each
 * byte with its neighbours, carrying the edge bits from chunk to chunk. No state outlives a call
 * but the constant table.
 */
#include "grading/byte_masks.h"

#include "grading/page_escapes.h"
#include "text/sse2.h"

namespace {

enum : unsigned char { kLetterBit = 1, kSpaceBit = 2, kReplacedBit = 4 };

// Built from kPageEscapes itself, so the portable path follows a change of that list by itself.
// The escapes are assigned last and overwrite, so a letter or space in the list would lose its
// other bit here.
struct ClassTable {
    unsigned char of[256];
    ClassTable() : of() {
        for (int b = 'A'; b <= 'Z'; ++b) of[b] = of[b + ('a' - 'A')] = kLetterBit;
        of[0x20] = kSpaceBit;  // ' '
        for (const PageEscape& escape : kPageEscapes) of[escape.byte] = kReplacedBit;
    }
};
const ClassTable kClasses;

}  // namespace

ByteClasses classifyBytesPortable(const unsigned char* bytes) {
    ByteClasses c{0, 0, 0};
    for (int k = 0; k < 64; ++k) {
        uint64_t bit = uint64_t(1) << k;
        unsigned char of = kClasses.of[bytes[k]];
        if (of & kLetterBit) c.letters |= bit;
        if (of & kSpaceBit) c.spaces |= bit;
        if (of & kReplacedBit) c.replaced |= bit;
    }
    return c;
}

#if LEXORIN_SSE2
namespace {

// The SSE compares find the escaped bytes in pairs that differ in one bit,
// with three compares where the list would take five: < and > differ in bit
// 1 alone, " and & in bit 2 alone. They must find the list's bytes and no other.
constexpr unsigned char kAnglesBit = 2, kAngles = '>', kQuoteAmpBit = 4, kQuoteAmp = '&', kLineFeed = '\n';
// Setting the differing bit folds a pair into one value: '<' is 0x3C, and 0x3C | 2 gives 0x3E,
// which is '>'; '"' is 0x22, and 0x22 | 4 gives 0x26, which is '&'.
constexpr bool sseFindsEscaped(unsigned b) {
    return (b | kAnglesBit) == kAngles || (b | kQuoteAmpBit) == kQuoteAmp || b == kLineFeed;
}
constexpr bool sseFindsTheList() {
    for (unsigned b = 0; b < 256; ++b)
        if (sseFindsEscaped(b) != isPageEscaped(b)) return false;
    return true;
}
static_assert(sseFindsTheList(), "the SSE compares must find exactly the bytes of kPageEscapes");

// Bits of 16 bytes: a letter, a space, a replaced byte.
inline void classify16(__m128i v, uint64_t& letters, uint64_t& spaces, uint64_t& replaced, int shift) {
    const __m128i fold = _mm_set1_epi8(0x20);
    const __m128i a = _mm_set1_epi8('a');
    const __m128i last = _mm_set1_epi8(25);
    // A letter, lower-cased, lies 0 to 25 above 'a'; every other byte wraps past.
    __m128i fromA = _mm_sub_epi8(_mm_or_si128(v, fold), a);
    // SSE2 has no unsigned byte compare, so x <= 25 is asked as min(x, 25) == x. '[' folds to
    // 0x7B, 26 above 'a', and fails; '@' folds to 0x60 and wraps to 255.
    __m128i letter = _mm_cmpeq_epi8(_mm_min_epu8(fromA, last), fromA);
    __m128i blank = _mm_cmpeq_epi8(v, _mm_set1_epi8(' '));
    // As sseFindsEscaped.
    __m128i angles = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(kAnglesBit)), _mm_set1_epi8(kAngles));
    __m128i quoteAmp = _mm_cmpeq_epi8(_mm_or_si128(v, _mm_set1_epi8(kQuoteAmpBit)), _mm_set1_epi8(kQuoteAmp));
    __m128i lineFeed = _mm_cmpeq_epi8(v, _mm_set1_epi8(kLineFeed));
    __m128i replace = _mm_or_si128(_mm_or_si128(angles, quoteAmp), lineFeed);
    // Widened to 64 bits before the shift, which goes up to 48 and would overrun an int.
    letters |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(letter))) << shift;
    spaces |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(blank))) << shift;
    replaced |= uint64_t(static_cast<uint16_t>(_mm_movemask_epi8(replace))) << shift;
}

inline ByteClasses classify64(const unsigned char* bytes) {
    ByteClasses c{0, 0, 0};
    const __m128i* at = reinterpret_cast<const __m128i*>(bytes);
    classify16(_mm_loadu_si128(at), c.letters, c.spaces, c.replaced, 0);
    classify16(_mm_loadu_si128(at + 1), c.letters, c.spaces, c.replaced, 16);
    classify16(_mm_loadu_si128(at + 2), c.letters, c.spaces, c.replaced, 32);
    classify16(_mm_loadu_si128(at + 3), c.letters, c.spaces, c.replaced, 48);
    return c;
}

}  // namespace

ByteClasses classifyBytes(const unsigned char* bytes) { return classify64(bytes); }
#else
namespace {
inline ByteClasses classify64(const unsigned char* bytes) { return classifyBytesPortable(bytes); }
}  // namespace
ByteClasses classifyBytes(const unsigned char* bytes) { return classifyBytesPortable(bytes); }
#endif

void maskBytes(const unsigned char* bytes, size_t chunks, uint64_t* boundaries, uint64_t* attention) {
    uint64_t lettersBefore = 0;  // the last byte of the chunk before, in bit 0
    uint64_t spacesBefore = 0;
    ByteClasses next = chunks ? classify64(bytes) : ByteClasses{0, 0, 0};
    for (size_t i = 0; i < chunks; ++i) {
        ByteClasses c = next;
        // Classified one chunk ahead, since a space in byte 63 needs the byte after it; past the
        // last chunk nothing is read.
        next = i + 1 < chunks ? classify64(bytes + 64 * (i + 1)) : ByteClasses{0, 0, 0};
        uint64_t afterLetter = (c.letters << 1) | lettersBefore;
        uint64_t afterSpace = (c.spaces << 1) | spacesBefore;
        uint64_t beforeSpace = (c.spaces >> 1) | (next.spaces << 63);
        uint64_t starts = c.letters & ~afterLetter;
        // For "ab c" and a line feed, letters are bits 0, 1 and 3: starts are 0 and 3, ends 2 and
        // 4. A word that runs to the very last byte gets no end bit.
        boundaries[i] = starts | (~c.letters & afterLetter);
        attention[i] = c.replaced | (c.spaces & (afterSpace | beforeSpace));
        lettersBefore = c.letters >> 63;
        spacesBefore = c.spaces >> 63;
    }
}
