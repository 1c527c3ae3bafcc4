// The names of the JSON report, written by the report writer and read back by
// the merge: one list, so that the two cannot drift apart (docs/report.md).
#pragma once

#include "report/text_profile.h"

namespace json_keys {

const char kFormat[] = "format";
const char kLists[] = "lists";
const char kTexts[] = "texts";
const char kTotal[] = "total";
const char kVersion[] = "version";
const char kFailed[] = "failed";

// A text's entry, and the total's (which has no name).
const char kName[] = "name";
const char kBytes[] = "bytes";
const char kTokens[] = "tokens";
const char kTypes[] = "types";
const char kWords[] = "words";
// The names, a part of the other words: their tokens and types beside the
// classes', their words in "words"; and the level-6 and other words' headwords
// (of those that are not their own headword).
const char kNames[] = "names";
const char kHeadwords[] = "headwords";
// The acronyms and abbreviations, parts of the other words as the names are;
// the forms the words are written in where that is not their lower case.
const char kAcronyms[] = "acronyms";
const char kAbbreviations[] = "abbreviations";
const char kWritten[] = "written";
// What the reading left out, by kind (kSkippedLooks' keys), and the
// characters of other writing.
const char kSkipped[] = "skipped";
const char kOtherCharacters[] = "other_characters";
// What the figures tell (verdict.h): written, never read back, as it follows
// from them.
const char kVerdict[] = "verdict";
const char kBand[] = "band";
const char kCoverage[] = "coverage";
const char kReader[] = "reader";
const char kCoverageByRung[] = "coverage_by_rung";
const char kAnswer[] = "answer";
const char kHeadline[] = "headline";
// Where the class's own known words were given (--known): how many, and the
// tokens of the text's words they made known ("tokens", as above).
const char kKnown[] = "known";
const char kGiven[] = "given";
// By frequency band, where the rungs are counted: each band's tokens and
// types, and its words (written, never read back: the ladder gives them).
const char kBands[] = "bands";
const char kBandWords[] = "band_words";
// The other words on no rung that took their family base's rung, with their
// base, where the families are counted (written, never read back).
const char kFamilies[] = "families";
// A failed text's entry: its name and why it failed.
const char kReason[] = "reason";

const char* const kClasses[kWordClasses] = {"level4", "level6", "other"};

}  // namespace json_keys

// The value of "format", and the version this build writes and reads.
const char kReportFormatName[] = "lexorin-profile";
const int kReportVersion = 3;

// The report, its texts, a text or the total, its words, a class's words:
// five objects and arrays open at once, and a count in the last. "failed"
// goes three deep. A report nested deeper is none.
const int kDeepestNesting = 5;
