// What the report of a run over many texts is made of: every text graded, in
// input order, and their total, then the texts that failed, with the reason.
// Each format writes it in its own way (report_formats.h): the JSON or the
// CSV of them all, or the summary page for people.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report/failed_text.h"
#include "report/text_profile.h"
#include "text/byte_sink.h"
#include "text/text_file.h"

struct RunReportTexts {
    // The texts graded, in input order: their figures (the words may be
    // gone), their labels on the summary page (the inputs as given) and the
    // links to their pages (summaryLink).
    std::vector<TextProfile> graded;
    std::vector<std::string> labels;
    std::vector<std::string> links;
    std::vector<FailedText> failed;  // in input order
    TextProfile total;               // words and all
    // Hands the JSON entry of graded text k (writeJsonTextEntry's bytes) to
    // `out` a piece at a time; for the JSON report, which streams the
    // entries the run kept instead of the figures. Unset: each graded
    // profile's own entry, words and all.
    std::function<bool(size_t k, const ByteSink& out)> entryOf;
};

// The address by which the summary page at `report` links the report page
// `name`.report.htm of DIR `folder`: always relative ("./NAME.report.htm",
// "./out/NAME.report.htm", "./../out/NAME.report.htm"), so that the pages
// still link when the folders are moved or mailed together and the page
// shows no local path; only where no folder holds both (another drive) a
// file: address of the page's full path.
std::string summaryLink(const std::string& report, const std::string& folder, const std::string& name);
