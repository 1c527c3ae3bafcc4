#include "app/options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/startup.h"
#include "app/string_table.h"
#include "report/report_file.h"

namespace {

// More workers than this gain nothing on any machine this runs on, and a
// mistyped number must not start a million threads.
const unsigned kMostJobs = 1024;

bool startsWithDashes(const std::string& token) { return token.compare(0, 2, "--") == 0; }

// An entry of the string table with its "%s" filled in.
std::string entryWith(unsigned entry, const std::string& detail) {
    String text = loadStringResource(entry, g_instance);
    char line[1024];
    std::snprintf(line, sizeof line, text.text() ? text.text() : "", detail.c_str());
    return line;
}

}  // namespace

bool parseOptions(const StringList& tokens, Options& options, std::string& error) {
    options = Options();
    CLI::App parser;
    parser.set_help_flag();  // --help is one of ours, and "-h" may be a path
    parser.add_option("--report", options.report);
    parser.add_option("--out", options.out);
    parser.add_option("--jobs", options.jobs)->check(CLI::Range(1u, kMostJobs));
    parser.add_option("--merge", options.merge);
    parser.add_flag("--help", options.help)->disable_flag_override();
    parser.add_flag("--version", options.version)->disable_flag_override();

    // Where the options end is found here, by the rule above, so that a path
    // is never taken for an option or an option's value; the parser then reads
    // the options alone.
    std::vector<std::string> given;
    std::vector<std::string> seen;  // the options' names
    uint32_t i = 1;
    for (; i < tokens.count; ++i) {
        std::string token = tokens.at(i)->text() ? tokens.at(i)->text() : "";
        if (!startsWithDashes(token)) break;
        if (token == "--") {
            ++i;
            break;
        }
        size_t equals = token.find('=');
        std::string name = token.substr(0, equals);
        const CLI::Option* option = parser.get_option_no_throw(name);
        if (!option) {
            error = entryWith(kUnknownOptionText, name);
            return false;
        }
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
            error = entryWith(kRepeatedOptionText, name);
            return false;
        }
        seen.push_back(name);
        given.push_back(token);
        if (option->get_expected_min() == 0) {  // a flag
            if (equals != std::string::npos) {
                error = entryWith(kValueNotWantedText, name);
                return false;
            }
            continue;
        }
        if (equals != std::string::npos) {
            if (equals + 1 == token.size()) {
                error = entryWith(kMissingValueText, name);
                return false;
            }
            continue;
        }
        const char* value = i + 1 < tokens.count ? tokens.at(i + 1)->text() : nullptr;
        if (!value || startsWithDashes(value)) {
            error = entryWith(kMissingValueText, name);
            return false;
        }
        given.push_back(value);
        ++i;
    }
    options.firstPath = i;

    try {
        std::vector<std::string> reversed(given.rbegin(), given.rend());  // as the parser takes them
        parser.parse(reversed);
    } catch (const CLI::Error& e) {
        error = entryWith(kBadOptionsText, e.what());
        return false;
    }
    bool many = parser.count("--out") != 0;
    // The format is told by the extension here, once. An empty value (an
    // empty token) has no extension either.
    options.reportFormat = reportFormatOf(options.report.c_str());
    if (parser.count("--report") && options.reportFormat == ReportFormat::kUnknown) {
        error = entryWith(kBadReportNameText, options.report);
        return false;
    }
    if (many && options.out.empty()) {
        error = entryWith(kMissingValueText, "--out");
        return false;
    }
    if (parser.count("--jobs") && !many) {
        error = entryWith(kNeedsOutText, "--jobs");
        return false;
    }
    if (parser.count("--merge")) {
        for (const char* other : {"--out", "--report"}) {
            if (parser.count(other)) {
                error = entryWith(kNotWithMergeText, other);
                return false;
            }
        }
        if (reportFormatOf(options.merge.c_str()) != ReportFormat::kJson) {
            error = entryWith(kBadMergeNameText, options.merge);
            return false;
        }
    }
    return true;
}
