// What the classic run writes beside its five outputs, as the options asked:
// the profile report (--report) and the words to teach (--words). The batch
// run and every OK of the main dialog write them.
#pragma once

#include "report/reader_level.h"
#include "report/report_file.h"
#include "text/string.h"

struct ClassicReports {
    String reportPath;  // empty when none
    ReportFormat reportFormat = ReportFormat::kUnknown;  // as the report's extension told it
    String wordsPath;  // empty when none
    // The report's profile counts the rungs for it (null: none).
    const ReportReader* reader = nullptr;
};
