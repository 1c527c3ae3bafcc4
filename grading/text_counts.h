// What one grading run counted, from the one reading of the text: what the
// reports are made from. It names only the word views and the level-6 list,
// so that a report's header does not bring in the pass that counted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "grading/word_view.h"

class SortedStringList;
struct TextReadingResult;

struct TextCounts {
    uint64_t bytes = 0;  // the text as read: CR LF as one byte, up to a 0x1A
    // Each class's distinct words, lower case, in ascending byte order, with
    // their counts, and for the other words how each was written where it
    // stood (WordCapitals), the same for any number of helpers. The views are
    // valid only while the run hands them over.
    std::vector<WordView> words[3];
    // The level-6 list the words were graded against, for their headwords.
    const SortedStringList* level6 = nullptr;
    // When the report read the text as a reader does (report/reading/), the
    // words above are the reading's, and this is the rest of what it found:
    // the acronyms, abbreviations and written forms of the words, and what
    // it left out. Null: the words are the pass's runs of letters.
    const TextReadingResult* reading = nullptr;
    // Reads the text once more, as the pass read it (the same line ends, end
    // mark and decoding), handing it to `take` a block at a time until the
    // text ends or `take` gives false; false when it cannot be read again
    // (it was no regular file, or is another file now). Unset: the text is
    // not at hand again. For what only a few words need, such as the
    // sentence each word to teach first stands in: the pass need not keep it.
    std::function<bool(const std::function<bool(const unsigned char* bytes, size_t size)>& take)> readAgain;
};
