#include "app/options.h"
#include "report/words_file.h"

#include <cstring>
#include <vector>

#include "app/message_text.h"
#include "app/string_table.h"
#include "report/report_file.h"

namespace {

// More workers than this gain nothing on any machine this runs on, and a
// mistyped number must not start a million threads.
const unsigned kMostJobs = 1024;

bool startsWithDashes(const char* token) { return token[0] == '-' && token[1] == '-'; }

// An entry of the string table with its "%s" filled in: the detail whole,
// however long, as every message of the program fills its entries.
std::string entryWith(const Shell& shell, unsigned entry, const std::string& detail) {
    return tableText(shell, entry, {detail});
}

// Every option of the program, and where its value goes. A flag takes no value.
struct OptionRule {
    const char* name;
    std::string Options::*value;  // null for a flag
    bool Options::*flag;          // null for an option with a value
};

const OptionRule* findOption(const std::string& name) {
    static const OptionRule kRules[] = {
        {"--report", &Options::report, nullptr},
        {"--out", &Options::out, nullptr},
        {"--jobs", nullptr, nullptr},  // read as text, and checked as a number after the loop
        {"--merge", &Options::merge, nullptr},
        {"--words", &Options::words, nullptr},
        {"--help", nullptr, &Options::help},
        {"--version", nullptr, &Options::version},
    };
    for (const OptionRule& rule : kRules)
        if (name == rule.name) return &rule;
    return nullptr;
}

// A number of workers: decimal digits only (no sign, blank, exponent or other
// base), from 1 to kMostJobs.
bool readJobs(const std::string& text, unsigned& jobs) {
    if (text.empty()) return false;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > kMostJobs) return false;
    }
    if (value < 1) return false;
    jobs = value;
    return true;
}

}  // namespace

bool isOptionName(const char* token) {
    if (!token || !startsWithDashes(token)) return false;
    const char* equals = std::strchr(token, '=');
    return findOption(equals ? std::string(token, equals - token) : std::string(token)) != nullptr;
}

bool parseOptions(const Shell& shell, const StringList& tokens, Options& options, std::string& error) {
    options = Options();
    std::string jobs;
    std::vector<std::string> seen;  // the options' names, as given
    // Where the options end is found by the rule in options.h, so that a path
    // is never taken for an option or an option's value.
    uint32_t i = 1;
    for (; i < tokens.count; ++i) {
        const char* token = tokens.at(i)->text() ? tokens.at(i)->text() : "";
        if (!startsWithDashes(token)) break;
        if (!std::strcmp(token, "--")) {
            ++i;
            break;
        }
        const char* equals = std::strchr(token, '=');
        std::string name = equals ? std::string(token, equals - token) : std::string(token);
        const OptionRule* rule = findOption(name);
        if (!rule) {
            error = entryWith(shell, kUnknownOptionText, name);
            return false;
        }
        for (const std::string& earlier : seen) {
            if (earlier == name) {
                error = entryWith(shell, kRepeatedOptionText, name);
                return false;
            }
        }
        seen.push_back(name);
        if (rule->flag) {
            if (equals) {
                error = entryWith(shell, kValueNotWantedText, name);
                return false;
            }
            options.*rule->flag = true;
            continue;
        }
        std::string value;
        if (equals) {
            value = equals + 1;
        } else if (i + 1 < tokens.count && tokens.at(i + 1)->text() &&
                   !startsWithDashes(tokens.at(i + 1)->text())) {
            value = tokens.at(++i)->text();
        }
        // An empty value (an empty token, or nothing after "=") is no value.
        if (value.empty()) {
            error = entryWith(shell, kMissingValueText, name);
            return false;
        }
        if (rule->value)
            options.*rule->value = value;
        else
            jobs = value;
    }
    options.firstPath = i;

    if (!jobs.empty() && !readJobs(jobs, options.jobs)) {
        error = entryWith(shell, kBadJobsText, jobs);
        return false;
    }
    bool many = !options.out.empty();
    // The format is told by the extension here, once. An empty value (an
    // empty token) has no extension either.
    options.reportFormat = reportFormatOf(options.report.c_str());
    if (!options.report.empty() && options.reportFormat == ReportFormat::kUnknown) {
        error = entryWith(shell, kBadReportNameText, options.report);
        return false;
    }
    if (!options.words.empty() && wordsFormatOf(options.words.c_str()) == WordsFormat::kUnknown) {
        error = entryWith(shell, kBadWordsNameText, options.words);
        return false;
    }
    if (!jobs.empty() && !many) {
        error = entryWith(shell, kNeedsOutText, "--jobs");
        return false;
    }
    if (!options.merge.empty()) {
        for (const char* other : {"--out", "--report", "--words"}) {
            for (const std::string& name : seen) {
                if (name == other) {
                    error = entryWith(shell, kNotWithMergeText, other);
                    return false;
                }
            }
        }
        if (reportFormatOf(options.merge.c_str()) != ReportFormat::kJson) {
            error = entryWith(shell, kBadMergeNameText, options.merge);
            return false;
        }
    }
    return true;
}
