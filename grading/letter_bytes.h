// Eight bytes of a text at a time: the loads and bit tests that let the
// grading pass find the end of a word and fold its case without a loop per
// letter. Letters are the ASCII A to Z and a to z; for a letter, setting bit
// 0x20 is exactly the ASCII lower-casing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace letter_bytes {

const uint64_t kFold = 0x2020202020202020ull;
const uint64_t kHighBits = 0x8080808080808080ull;

// Eight bytes, the first in the lowest place, on any byte order.
inline uint64_t load64(const void* bytes) {
    uint64_t v;
    std::memcpy(&v, bytes, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    v = __builtin_bswap64(v);
#endif
    return v;
}

// A mask of the first n bytes of a load64, n from 1 to 8.
inline uint64_t lowBytes(size_t n) { return ~0ull >> (64 - 8 * n); }

// Bit 7 of each byte that is not a letter; the others are 0.
inline uint64_t nonLetterBits(uint64_t v) {
    uint64_t low = (v | kFold) & ~kHighBits;          // folded, below 0x80: no carries below
    uint64_t fromA = low + 0x1F1F1F1F1F1F1F1Full;     // bit 7 set from 'a' (0x61) up
    uint64_t pastZ = low + 0x0505050505050505ull;     // bit 7 set from '{' (0x7B) up
    uint64_t letters = fromA & ~pastZ & ~v & kHighBits;
    return letters ^ kHighBits;
}

// The place of the lowest set bit; `bits` is not 0.
inline size_t lowestSetBit(uint64_t bits) {
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(bits));
#else
    size_t n = 0;
    while (!(bits & 1)) {
        bits >>= 1;
        ++n;
    }
    return n;
#endif
}

// The place of the first byte whose bit 7 is set in `bits` (bits of bytes
// only), or 8 when there is none.
inline size_t firstMarked(uint64_t bits) { return bits ? lowestSetBit(bits) / 8 : 8; }

// How many letters the eight bytes begin with, 0 to 8.
inline size_t leadingLetters(uint64_t v) { return firstMarked(nonLetterBits(v)); }
// How many bytes that are not letters the eight bytes begin with, 0 to 8.
inline size_t leadingNonLetters(uint64_t v) { return firstMarked(nonLetterBits(v) ^ kHighBits); }

}  // namespace letter_bytes
