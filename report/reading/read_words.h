// The reading's words graded: each distinct word of the reading in its class
// by the lists (the same lookup as the grading pass), and of the other words
// the names, acronyms and abbreviations. This is what the profile is made of
// when the text was read as a reader reads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "grading/text_counts.h"
#include "report/reading/word_evidence.h"
#include "report/text_profile.h"
#include "text/string_list.h"

struct ReadWord {
    enum Kind : uint8_t { kCommon, kName, kAcronym, kAbbreviation };
    std::string word;
    uint64_t count = 0;
    Kind kind = kCommon;
    std::string written;  // of a name or an acronym, as the text writes it
};

struct TextReadingResult {
    // Each class's words in ascending byte order.
    std::vector<ReadWord> words[kWordClasses];
    uint64_t skipped[kSkippedKinds] = {};
    uint64_t otherCharacters = 0;
};

// On `threads` threads side by side (the calling one among them). The
// counts' words are let go as they are graded: a text's words are held about
// once, either as read or as graded.
TextReadingResult gradeReading(ReadingCounts& counts, const SortedStringList& level4, const SortedStringList& level6,
                               unsigned threads = 1);

// The run's counts made of the reading's words instead of the pass's byte
// runs: views of `result`, which must outlive them, with each name marked
// as the pass marks one written with a capital inside a sentence.
void useReading(TextCounts& counts, const TextReadingResult& result);
