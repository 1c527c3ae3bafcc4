// Eight bytes of a word at a time: the loads and masks that let the word
// table hash, compare and fold a word's case without a loop per letter, and
// the bit scan that walks the byte masks (byte_masks.h) from word to word.
// Letters are the ASCII A to Z and a to z; for a letter, setting bit 0x20 is
// exactly the ASCII lower-casing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/builtins.h"

namespace letter_bytes {

const uint64_t kFold = 0x2020202020202020ull;

// Eight bytes, the first in the lowest place, on any byte order.
inline uint64_t load64(const void* bytes) {
    uint64_t v;
    std::memcpy(&v, bytes, 8);
#if LEXORIN_BIG_ENDIAN
    v = swappedBytes(v);
#endif
    return v;
}

// A mask of the first n bytes of a load64, n from 1 to 8.
inline uint64_t lowBytes(size_t n) { return ~0ull >> (64 - 8 * n); }

}  // namespace letter_bytes
