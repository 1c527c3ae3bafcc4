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
        {"--known", &Options::known, nullptr},
        {"--reader", nullptr, nullptr},  // read as text, and checked as a reader after the loop
        {"--no-families", nullptr, &Options::noFamilies},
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

namespace {

// What the option tokens gave before they are checked together: the names
// as given, in order, and --jobs as text (checked as a number at the end).
struct GivenOptions {
    std::vector<std::string> names;
    std::string jobs;
    std::string reader;
    bool has(const std::string& name) const {
        for (const std::string& given : names)
            if (given == name) return true;
        return false;
    }
};

// The value of the option at token i: after "=" in the same token, or the
// next token unless that starts with "--" (i then moves on to it). Empty when
// there is none.
std::string valueOf(const StringList& tokens, uint32_t& i, const char* equals) {
    if (equals) return equals + 1;
    if (i + 1 < tokens.count && tokens.at(i + 1)->text() && !startsWithDashes(tokens.at(i + 1)->text()))
        return tokens.at(++i)->text();
    return std::string();
}

// Reads the option of token i, and its value, into `options`; i is left on
// the last token it took.
bool readOption(const Shell& shell, const StringList& tokens, uint32_t& i, Options& options, GivenOptions& given,
                std::string& error) {
    const char* token = tokens.at(i)->text();
    const char* equals = std::strchr(token, '=');
    std::string name = equals ? std::string(token, equals - token) : std::string(token);
    const OptionRule* rule = findOption(name);
    if (!rule) {
        error = entryWith(shell, kUnknownOptionText, name);
        return false;
    }
    if (given.has(name)) {
        error = entryWith(shell, kRepeatedOptionText, name);
        return false;
    }
    given.names.push_back(name);
    if (rule->flag) {
        if (equals) {
            error = entryWith(shell, kValueNotWantedText, name);
            return false;
        }
        options.*rule->flag = true;
        return true;
    }
    std::string value = valueOf(tokens, i, equals);
    // An empty value (an empty token, or nothing after "=") is no value.
    if (value.empty()) {
        error = entryWith(shell, kMissingValueText, name);
        return false;
    }
    (rule->value ? options.*rule->value : name == "--reader" ? given.reader : given.jobs) = value;
    return true;
}

// What the options say together, once all are read: --jobs a number and only
// with --out, the report's and the words' names, --merge alone.
bool checkTogether(const Shell& shell, Options& options, const GivenOptions& given, std::string& error) {
    if (!given.jobs.empty() && !readJobs(given.jobs, options.jobs)) {
        error = entryWith(shell, kBadJobsText, given.jobs);
        return false;
    }
    if (!given.reader.empty() && !readerOfName(given.reader, options.reader)) {
        error = entryWith(shell, kBadReaderText, given.reader);
        return false;
    }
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
    if (!given.jobs.empty() && options.out.empty()) {
        error = entryWith(shell, kNeedsOutText, "--jobs");
        return false;
    }
    if (options.merge.empty()) return true;
    for (const char* other : {"--out", "--report", "--words"}) {
        if (given.has(other)) {
            error = entryWith(shell, kNotWithMergeText, other);
            return false;
        }
    }
    if (reportFormatOf(options.merge.c_str()) != ReportFormat::kJson) {
        error = entryWith(shell, kBadMergeNameText, options.merge);
        return false;
    }
    return true;
}

}  // namespace

bool parseOptions(const Shell& shell, const StringList& tokens, Options& options, std::string& error) {
    options = Options();
    GivenOptions given;
    // Where the options end is found by the rule in options.h, so that a path
    // is never taken for an option or an option's value.
    uint32_t i = 1;
    for (; i < tokens.count; ++i) {
        const char* token = tokens.at(i)->text() ? tokens.at(i)->text() : "";
        if (!startsWithDashes(token)) break;
        if (!std::strcmp(token, "--")) {
            options.pathsMarked = true;
            ++i;
            break;
        }
        if (!readOption(shell, tokens, i, options, given, error)) return false;
    }
    options.firstPath = i;
    return checkTogether(shell, options, given, error);
}
