// Eight bytes of a word at a time: the loads and masks that let the word
// table hash, compare and fold a word's case without a loop per letter, and
// the bit scan that walks the byte masks (byte_masks.h) from word to word.
// Letters are the ASCII A to Z and a to z; for a letter, setting bit 0x20 is
// exactly the ASCII lower-casing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace letter_bytes {

const uint64_t kFold = 0x2020202020202020ull;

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

}  // namespace letter_bytes
