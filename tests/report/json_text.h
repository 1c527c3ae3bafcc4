// The JSON report gathered into a string, as the tests compare it: the bytes
// writeJsonReport hands on, in the order it hands them.
#pragma once

#include <string>
#include <vector>

#include "report/json_report.h"

// False, with `text` empty, when the report cannot be made.
inline bool jsonReportText(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                           std::string& text, const std::vector<FailedText>& failed = {}) {
    text.clear();
    if (writeJsonReport(texts, total, lists, [&text](const char* b, size_t n) { text.append(b, n); }, failed))
        return true;
    text.clear();
    return false;
}

// A sink that appends to `text`.
inline ByteSink appendingTo(std::string& text) {
    return [&text](const char* b, size_t n) { text.append(b, n); };
}
