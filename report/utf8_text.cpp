/*
 * Measures each UTF-8 sequence from its lead byte and checked followers, then walks a string by
 * those lengths, copying characters and replacing the rest.
 */
#include "report/utf8_text.h"

int utf8Length(const unsigned char* p, const unsigned char* end, int& bad) {
    unsigned b = p[0];
    int length;
    // Narrowed below to refuse overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF
    // (F4).
    unsigned low = 0x80, high = 0xBF;  // the second byte's range
    bad = 1;
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) length = 2;
    else if (b == 0xE0) length = 3, low = 0xA0;
    else if (b >= 0xE1 && b <= 0xEF) length = 3, high = b == 0xED ? 0x9F : 0xBF;
    else if (b == 0xF0) length = 4, low = 0x90;
    else if (b >= 0xF1 && b <= 0xF3) length = 4;
    else if (b == 0xF4) length = 4, high = 0x8F;
    else return 0;
    for (int k = 1; k < length; ++k) {
        if (p + k >= end) return -1;
        unsigned c = p[k];
        if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return 0;
        // Counts only accepted bytes: E2 82 41 leaves 2, so 41 is read afresh.
        bad = k + 1;
    }
    return length;
}

std::string utf8OrReplaced(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        int bad;
        int n = utf8Length(p, end, bad);
        if (n > 0) {
            out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
            p += n;
        } else {
            // A character cut by the end (-1) lands here too; `bad` is at least 1, so the loop
            // advances.
            out += "\xEF\xBF\xBD";
            p += bad;
        }
    }
    return out;
}
