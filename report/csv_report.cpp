#include "report/csv_report.h"

void addCsvField(std::string& row, const std::string& field) {
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
        row += field;
        return;
    }
    row += '"';
    for (char c : field) {
        if (c == '"') row += '"';
        row += c;
    }
    row += '"';
}

namespace {

// Tenths of a percent as a percent with one decimal; empty when there is none.
std::string percent(int64_t permille) {
    if (permille < 0) return std::string();
    return std::to_string(permille / 10) + '.' + std::to_string(permille % 10);
}

void addRow(std::string& out, const std::string& name, const TextProfile& p) {
    addCsvField(out, name);
    for (uint64_t n : {p.bytes, p.tokens, p.types, p.classes[kLevel4].tokens, p.classes[kLevel4].types,
                       p.classes[kLevel6].tokens, p.classes[kLevel6].types, p.classes[kOther].tokens,
                       p.classes[kOther].types}) {
        out += ',';
        out += std::to_string(n);
    }
    out += ',' + percent(level4Permille(p)) + ',' + percent(knownPermille(p)) + '\n';
}

}  // namespace

std::string csvReport(const std::vector<TextProfile>& texts, const TextProfile& total) {
    std::string out = "\xEF\xBB\xBF";
    out += "name,bytes,tokens,types,level4_tokens,level4_types,level6_tokens,level6_types,"
           "other_tokens,other_types,level4_coverage,known_coverage\n";
    for (const TextProfile& text : texts) addRow(out, text.name, text);
    addRow(out, "total", total);
    return out;
}
