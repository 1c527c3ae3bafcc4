// The report formats in one table: for each, the file names that choose it,
// how the report of one text is written, what a run over many texts keeps of
// each text for it, and how the report of a run is written. Every mode that
// writes a report (the classic run's --report, --out, the drop target, the
// browser page) asks this table; a new format, or a format that shows more,
// changes its row.
#pragma once

#include <cstddef>
#include <string>

#include "grading/grade_text.h"
#include "report/run_report.h"
#include "report/text_profile.h"
#include "text/string_list.h"
#include "text/text_file.h"

enum class ReportFormat { kUnknown, kJson, kCsv, kHtml };

// What a run over many texts keeps of each text for its report, and what
// each text writes for it besides its four outputs.
struct ProfileKeeping {
    // Its profile's figures; its words go into the run's total. Without
    // them, nothing of the text is kept.
    bool figures = false;
    // Its JSON entry too, in a scratch file beside the report: an entry may
    // be as long as its text, and the report streams them.
    bool entries = false;
    // This many of its level-6 and other words with the figures, the most
    // frequent first (a row of the summary page shows them).
    size_t wordsToTeach = 0;
    // The report each text writes of its own, at reportPagePathOf; kUnknown
    // for none.
    ReportFormat ownReport = ReportFormat::kUnknown;
    // The profiles count the rungs for this reader (null: none).
    const ReportReader* reader = nullptr;
};

struct ReportFormatRow {
    ReportFormat format;
    const char* extensions[2];  // the report's file name ends in one, in any case (the second may be null)
    // The report of one text as the grading pass writes it (path not set):
    // `textName` names the text (its file name, UTF-8), `lists` identifies
    // the word lists (listsVersion), and the level-6 list, which must outlive
    // the output, gives the headwords of the words to teach; its profile
    // counts the rungs for `reader` (null: none), which must outlive it.
    CountedOutput (*ofText)(const std::string& textName, const std::string& lists, const SortedStringList& level6List,
                            const ReportReader* reader);
    ProfileKeeping keeping;
    // The report of a run; false when it could not be made.
    bool (*ofRun)(TextWriter& file, const RunReportTexts& texts, const std::string& lists);
};

// The row of `format`; kUnknown's writes nothing and fails, and keeps nothing.
const ReportFormatRow& reportFormatRow(ReportFormat format);

// By the extension, in any case: ".json", ".csv", ".htm" or ".html"; any other
// is kUnknown. Asked once, of the option's value; the format is passed down
// from there.
ReportFormat reportFormatOf(const char* path);

// What a run keeps of a text's profile, by `keeping`: its figures and as
// many of its words to teach as the report shows, in a store of their own.
// The profile's words are taken away.
TextProfile keptForRun(const ProfileKeeping& keeping, TextProfile& profile);
