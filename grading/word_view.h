// A distinct word of a run as the pass hands it over: the class it was given,
// its bytes where they lie, its count and how it was written. Light on purpose:
// everything that reports on a run's words includes it, and none of them needs
// the word table that made it.
#pragma once

#include <cstddef>
#include <cstdint>

// The classes a word is graded into, as the table stores them.
enum WordClass { kLevel4 = 0, kLevel6 = 1, kOther = 2 };

// How a word was written where it stood, for the names of the profile
// report (kept for the words of the other class, only when counting): its
// first letter in lower case somewhere, or a capital where no sentence
// begins (sentence_start.h) at least once.
enum WordCapitals : uint8_t { kWrittenLower = 1, kCapitalInside = 2 };

struct WordView {
    const char* bytes;
    size_t length;
    uint64_t count;  // how often the word stood in the text, in any case
    uint8_t capitals = 0;  // WordCapitals
};
