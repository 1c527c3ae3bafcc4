#include "grading/byte_masks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ByteMasks, BothWaysOfSortingBytesAgreeOnEveryByteInEveryPlace) {
    // Every byte value in every one of the 64 places, beside changing
    // neighbours, so that the SSE2 comparisons meet all their edges.
    unsigned char bytes[64];
    for (int base = 0; base < 256; ++base) {
        for (int k = 0; k < 64; ++k) bytes[k] = static_cast<unsigned char>(base + 37 * k);
        ByteClasses fast = classifyBytes(bytes);
        ByteClasses portable = classifyBytesPortable(bytes);
        ASSERT_EQ(fast.letters, portable.letters) << base;
        ASSERT_EQ(fast.spaces, portable.spaces) << base;
        ASSERT_EQ(fast.replaced, portable.replaced) << base;
    }
    for (int b = 0; b < 256; ++b) {
        for (int k = 0; k < 64; ++k) bytes[k] = static_cast<unsigned char>(b);
        ByteClasses c = classifyBytesPortable(bytes);
        bool letter = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        bool replaced = b == '"' || b == '&' || b == '<' || b == '>' || b == '\n';
        EXPECT_EQ(c.letters, letter ? ~0ull : 0) << b;
        EXPECT_EQ(c.spaces, b == ' ' ? ~0ull : 0) << b;
        EXPECT_EQ(c.replaced, replaced ? ~0ull : 0) << b;
        EXPECT_EQ(classifyBytes(bytes).letters, c.letters) << b;
    }
}

std::string bitsOf(const std::vector<uint64_t>& masks, size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += (masks[i / 64] >> (i % 64)) & 1 ? '1' : '.';
    return out;
}

TEST(ByteMasks, MarkWordBoundariesAndTheBytesThatNeedEscapingAcrossChunks) {
    // 128 bytes, with a word, a run of spaces and a single space each lying
    // across the place where the first 64 bytes end.
    std::string text = std::string(61, '.') + "abcd  x y&b\n\"" + std::string(54, '.');
    ASSERT_EQ(text.size(), 128u);
    std::vector<uint64_t> boundaries(2), attention(2);
    maskBytes(reinterpret_cast<const unsigned char*>(text.data()), 2, boundaries.data(), attention.data());
    std::string expectBounds(128, '.'), expectAttention(128, '.');
    // abcd at 61..64, spaces at 65 and 66, x at 67, y at 69, b at 71
    for (size_t at : {61, 65, 67, 68, 69, 70, 71, 72}) expectBounds[at] = '1';
    for (size_t at : {65, 66, 70, 72, 73}) expectAttention[at] = '1';  // the two spaces, & LF "
    EXPECT_EQ(bitsOf(boundaries, 128), expectBounds);
    EXPECT_EQ(bitsOf(attention, 128), expectAttention);
}

}  // namespace
