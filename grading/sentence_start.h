// Whether a word begins a sentence, as the names of the profile report need
// it: a capital letter there says nothing, a capital inside a sentence says
// the word is written so. A word begins a sentence when, going back over
// the bytes that may stand before a sentence's first word (spaces, tabs,
// opening quotes and brackets, the marks of emphasis), one comes to the
// start of the text, a line end, or a mark that ends a sentence or opens a
// list (. ! ? :). So the state at any place follows from the last byte
// before it that is no such opener, and a piece of the text hands its state
// on to the next.
#pragma once

#include <cstddef>

namespace sentence_start {

inline bool isOpener(unsigned char b) {
    switch (b) {
        case ' ': case '\t': case '"': case '\'': case '(': case '[': case '{': case '*': case '_': case '-':
            return true;
        default:
            return false;
    }
}

inline bool endsSentence(unsigned char b) {
    return b == '.' || b == '!' || b == '?' || b == ':' || b == '\n' || b == '\r';
}

// Whether a word at `at` in `bytes` begins a sentence, where `before` is the
// state at bytes[0].
inline bool at(const unsigned char* bytes, size_t at, bool before) {
    while (at > 0 && isOpener(bytes[at - 1])) --at;
    return at == 0 ? before : endsSentence(bytes[at - 1]);
}

// The state after `size` bytes, from the state `before` them.
inline bool after(const unsigned char* bytes, size_t size, bool before) { return at(bytes, size, before); }

}  // namespace sentence_start
