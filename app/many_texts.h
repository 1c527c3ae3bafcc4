// The run over many texts, as the shell starts it: every input graded into
// the output folder on worker threads, progress on a terminal, the report of
// all texts graded, and one message at the end that lists each failed text
// and sums up.
#pragma once

#include <string>
#include <vector>

#include "app/shell.h"
#include "report/report_formats.h"

// jobs 0: one worker per processor available. `report` empty: no report; else
// `format` (as its extension chose) is JSON, CSV or the summary page. The word
// lists of `shell` must be loaded. Outputs and the report are replaced without a
// question. Gives the exit code: 0 when every text was graded and the report
// written, otherwise the highest code among the failures (3 over 2 over 1);
// 2 when the folder cannot be made or the report would overwrite an input,
// and then nothing is graded. `words`, when not empty, receives the words to
// teach of all the texts graded (.csv or .tsv), with the same checks as the report.
int runManyTexts(const Shell& shell, const std::vector<std::string>& inputs, const std::string& folder,
                 unsigned jobs, const std::string& report, ReportFormat format,
                 const std::string& words = std::string());

// A text that failed, and why.
struct TextFailure {
    std::string input;   // as given
    std::string reason;  // the string-table text
};

// The same run without the message: what it did, for a caller that reports
// it in its own way.
struct ManyTextsEnd {
    int exitCode = 0;
    size_t graded = 0;           // texts whose outputs are all written
    bool reportWritten = false;  // the report asked for is complete
    // What the message of runManyTexts says: the failures, one line each (in
    // a report box as many as it can show, and a count of the rest), the
    // report's or the words' failures, and the sum. A run that did not start
    // says only why, and leaves the pieces below empty.
    std::string account;
    // Its pieces: every failed text, in input order; the lines of what else
    // went wrong (fewer jobs than asked for, the report, the words), each
    // ending in a line feed; the sum, with none.
    std::vector<TextFailure> failures;
    std::string notes;
    std::string sum;
};
ManyTextsEnd gradeManyTexts(const Shell& shell, const std::vector<std::string>& inputs,
                            const std::string& folder, unsigned jobs, const std::string& report,
                            ReportFormat format, const std::string& words = std::string());

// The line of a failed text, "NAME：REASON" with its line feed, and the line
// that counts `count` failed texts not listed.
std::string failedTextLine(const Shell& shell, const std::string& name, const std::string& reason);
std::string moreFailuresLine(const Shell& shell, size_t count);
