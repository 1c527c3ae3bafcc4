// What the reading of a text gathered of each distinct word: how often it
// stood, and how it was written in prose; and whether the word is a name, an
// acronym or neither, judged from that.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "report/reading/evidence_table.h"
#include "report/reading/line_reading.h"

enum WordJudgement { kCommonWord, kNameWord, kAcronymWord };

// A word of the other class is an acronym when it stood with two or more
// capitals in prose and never in lower case there; a name when at least 80%
// of its uses in prose have a capital and one stands inside a sentence, or it
// is one of the proper names (`properName`) and has a capital. Capitals that
// say nothing (a heading, a disclaimer in capitals) count neither way.
WordJudgement judgeWord(const WordEvidence& evidence, bool properName);

// The form the pages show a name or an acronym in.
std::string writtenForm(const WordEvidence& evidence, WordJudgement judgement);

// What the reading of a text (or of some of its lines) counted.
struct ReadingCounts {
    EvidenceTable words;
    uint64_t skipped[kSkippedKinds] = {};
    uint64_t otherLetters = 0;

    void add(LineReading& line);  // takes its tokens
};
