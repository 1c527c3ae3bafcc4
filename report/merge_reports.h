// JSON reports merged: the reports of parts of a set of texts give the report
// of the whole, as if it had been graded at once.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "report/failed_text.h"
#include "report/report_reader.h"
#include "report/text_profile.h"

struct MergedReport {
    std::vector<TextProfile> texts;
    TextProfile total;
    std::vector<FailedText> failed;
};

enum class MergeResult { kMerged, kOtherLists, kTooLarge };

// The texts of all the reports, in the order given, their total added up anew
// from the words (the reports' totals, which come to the same), and their
// failed texts, in the same order. `lists` is the
// word lists of this build: a report graded against others does not add up
// with what this build grades, and is refused (kOtherLists; `refused` is its
// index). kTooLarge: the total's counts do not fit in 64 bits.
MergeResult mergeReports(std::vector<ReadReport>& reports, const std::string& lists, MergedReport& merged,
                         size_t& refused);
