// JSON reports read back and merged: the reports of parts of a set of texts
// give the report of the whole, as if it had been graded at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "report/text_profile.h"

struct ReadReport {
    std::string lists;  // the word lists it was graded against (listsVersion)
    std::vector<TextProfile> texts;
};

// Reads a JSON report. False when it is no report of this format and version,
// names no word lists, or holds figures that do not follow from its words.
bool readJsonReport(const std::string& json, ReadReport& report);

// The format version of a report of this format that readJsonReport refused,
// so that the refusal can say so; -1 when it is no such report at all.
int64_t reportVersionOf(const std::string& json);

// The texts of all the reports, in the order given, and their total added up
// anew from the words. False when the reports were graded against different
// word lists; `mismatch` is then the index of the first that differs from the
// first report.
bool mergeReports(std::vector<ReadReport>& reports, std::vector<TextProfile>& texts, TextProfile& total,
                  size_t& mismatch);
