// A profile report file: its format, chosen by the file's extension, and the
// writing of it.
#pragma once

#include <vector>

#include "report/text_profile.h"
#include "text/text_file.h"

enum class ReportFormat { kUnknown, kJson, kCsv };

// Whether the path ends in `ending` (lower case), ASCII case ignored.
bool endsInIgnoringCase(const char* path, const char* ending);

// By the extension, in any case: ".json" or ".csv"; any other is kUnknown.
ReportFormat reportFormatOf(const char* path);

// Writes the report of `texts` and their `total`; false when it could not be made.
// `lists` identifies the word lists (listsVersion).
bool writeReport(TextWriter& file, ReportFormat format, const std::vector<TextProfile>& texts,
                 const TextProfile& total, const std::string& lists);
