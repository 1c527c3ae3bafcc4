// A JSON report read back by its schema: its texts, its failed texts and the
// total its texts make, each figure checked against the words it follows from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "report/failed_text.h"
#include "report/text_profile.h"

struct ReadReport {
    std::string lists;  // the word lists it was graded against (listsVersion)
    std::vector<TextProfile> texts;
    // The total its texts make (which the total it states was checked
    // against): a merge adds up the reports' totals, not all their texts anew.
    TextProfile total;
    std::vector<FailedText> failed;  // the texts its run could not grade (name and reason)
    int64_t version = 0;  // of a report refused as kOtherVersion
};

enum class ReadResult {
    kRead,
    kNotAReport,  // no report of this format and version, or figures that do not follow from its words
    kTooLarge,    // counts whose sums do not fit in 64 bits
    kOtherVersion,  // a report of this format of another version (ReadReport::version): they do not add up
};

// Reads a JSON report. Nested no deeper than the format goes: a deeper one is
// refused as soon as the reader meets it, before it costs memory.
// Its texts' profiles count the rungs for `reader` (null: none).
ReadResult readJsonReport(const std::string& json, ReadReport& report, const ReportReader* reader = nullptr);
// The same from `next`, which gives the report's bytes a block at a time
// (false at their end): they are read as they come, each text's words straight
// into its profile, the stated total compared with the texts' as it comes and
// not kept; the file is never held whole beside what is made of it.
ReadResult readJsonReport(const std::function<bool(const unsigned char*& data, size_t& size)>& next,
                          ReadReport& report, const ReportReader* reader = nullptr);
