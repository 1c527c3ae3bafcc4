// The report's format, told once by the extension of the option's value.
#include "report/report_file.h"

#include <gtest/gtest.h>

namespace {

// The ending of the whole path decides: dir.csv/r.json is JSON despite its folder, r.json.txt is
// unknown despite the .json inside it, and a bare htm without a dot is unknown.
TEST(ReportFormat, ChosenByItsExtensionInAnyCase) {
    struct Case {
        const char* path;
        ReportFormat format;
    } cases[] = {
        {"r.json", ReportFormat::kJson}, {"R.JSON", ReportFormat::kJson}, {"dir.csv/r.json", ReportFormat::kJson},
        {"r.csv", ReportFormat::kCsv},   {"r.Csv", ReportFormat::kCsv},   {"r.htm", ReportFormat::kHtml},
        {"R.HTML", ReportFormat::kHtml}, {"dir.json/r.html", ReportFormat::kHtml},
        {"r.htmx", ReportFormat::kUnknown}, {"htm", ReportFormat::kUnknown}, {"", ReportFormat::kUnknown},
        {"r.json.txt", ReportFormat::kUnknown},
    };
    for (const Case& c : cases) EXPECT_EQ(reportFormatOf(c.path), c.format) << c.path;
    // A null pointer must give kUnknown too, as the empty path does.
    EXPECT_EQ(reportFormatOf(nullptr), ReportFormat::kUnknown);
}

}  // namespace
