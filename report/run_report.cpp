#include "report/run_report.h"

#include "report/csv_report.h"
#include "report/html_text.h"
#include "report/json_report.h"
#include "report/summary_page.h"
#include "os/file_system.h"
#include "text/path_parts.h"

namespace {

// The JSON report streamed text by text from the entries the run kept.
bool writeJsonReport(TextWriter& file, const RunReportTexts& texts, const std::string& lists) {
    auto toFile = [&file](const char* bytes, size_t size) { file.write(bytes, size); };
    if (!writeJsonReportHead(lists, texts.failed, toFile)) return false;
    for (size_t k = 0; k < texts.graded.size(); ++k) {
        file.write(jsonEntryLead(k == 0));
        if (!texts.entryOf || !texts.entryOf(k, toFile)) return false;
    }
    return writeJsonReportTail(texts.total, toFile);
}

}  // namespace

bool writeRunReport(TextWriter& file, ReportFormat format, const RunReportTexts& texts, const std::string& lists) {
    std::string bytes;
    switch (format) {
        case ReportFormat::kJson:
            return writeJsonReport(file, texts, lists);
        case ReportFormat::kCsv:
            bytes = csvReport(texts.graded, texts.total, texts.failed);
            file.writeRaw(bytes.data(), bytes.size());
            return true;
        case ReportFormat::kHtml:
            bytes = summaryPage(texts.graded, texts.labels, texts.links, texts.total, texts.failed);
            break;
        default:
            return false;
    }
    file.write(bytes.data(), bytes.size());
    return true;
}

std::string summaryLink(const std::string& report, const std::string& folder, const std::string& name) {
    String reportFolder = directoryPart(report.c_str());
    std::string page = pathInUtf8(name + ".report.htm");
    if (sameFolder(reportFolder.text() ? reportFolder.text() : "", folder.c_str())) return relativeLink(page);
    return fileLink(pathInUtf8(fullPath(folder.c_str())) + "/" + page);
}
