// The bytes of a block sorted into bit masks, one bit a byte and one 64-bit
// mask each for 64 bytes, so that the grading pass can go from word to word
// and from one byte that needs escaping to the next with a few bit operations
// instead of a test per byte.
#pragma once

#include <cstddef>
#include <cstdint>

// What 64 bytes hold: bit k stands for byte k.
struct ByteClasses {
    uint64_t letters;   // A to Z, a to z
    uint64_t spaces;    // 0x20
    uint64_t replaced;  // the bytes the page writes otherwise (kPageEscapes: " & < > and line feed)
};

// The same answer two ways: with SSE2 where the compiler offers it, and byte
// by byte on any machine.
ByteClasses classifyBytes(const unsigned char* bytes);
ByteClasses classifyBytesPortable(const unsigned char* bytes);

// What the pass needs of 64 bytes, in two masks: `boundaries` marks word
// starts (a letter after a byte that is none) and word ends (a byte that is
// no letter, after a letter), so that the two alternate; `attention` marks
// the bytes that do not go to the page unchanged (a replaced byte, or a space
// next to another space). Both for `chunks` times 64 bytes from `bytes`, all
// of them readable; the bytes before the first and after the last count as
// neither letters nor spaces.
void maskBytes(const unsigned char* bytes, size_t chunks, uint64_t* boundaries, uint64_t* attention);
