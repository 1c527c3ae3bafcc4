#include "report/report_file.h"

#include <cstring>
#include <string>

#include "report/csv_report.h"
#include "report/json_report.h"

bool endsInIgnoringCase(const char* path, const char* ending) {
    size_t n = std::strlen(path), m = std::strlen(ending);
    if (n < m) return false;
    for (size_t k = 0; k < m; ++k) {
        char c = path[n - m + k];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
        if (c != ending[k]) return false;
    }
    return true;
}

ReportFormat reportFormatOf(const char* path) {
    if (!path) return ReportFormat::kUnknown;
    if (endsInIgnoringCase(path, ".json")) return ReportFormat::kJson;
    if (endsInIgnoringCase(path, ".csv")) return ReportFormat::kCsv;
    return ReportFormat::kUnknown;
}

bool writeReport(TextWriter& file, ReportFormat format, const std::vector<TextProfile>& texts,
                 const TextProfile& total, const std::string& lists) {
    std::string bytes;
    switch (format) {
        case ReportFormat::kJson:
            if (!jsonReport(texts, total, lists, bytes)) return false;
            break;
        case ReportFormat::kCsv:
            bytes = csvReport(texts, total);
            break;
        default:
            return false;
    }
    file.write(bytes.data(), bytes.size());
    return true;
}
