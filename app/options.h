// The options, read from the token list of the command line before the paths:
//   lexorin [--report FILE] [--words FILE] [--reader LEVEL] [--known FILE] [--no-families] [--help] [--version] [--] INPUT LEVEL4 LEVEL6 OTHER HTML
//   lexorin [--report FILE] [--words FILE] [--jobs N] --out DIR [--] INPUT...
//   lexorin --merge OUT.json [--] IN.json...
// A token that starts with "--" there is an option; "--" ends the options and
// the next token is the first path, whatever it looks like. An option's value
// is the next token, or follows "=" in the same one (the only way to give a
// value that itself starts with "--"). Without options the tokens are read as
// they always were.
#pragma once

#include <cstdint>
#include <string>

#include "app/shell.h"
#include "report/reader_level.h"
#include "report/report_file.h"
#include "text/string_list.h"

struct Options {
    std::string report;     // --report FILE: the profile report; empty when not asked for
    ReportFormat reportFormat = ReportFormat::kUnknown;  // its format, by its extension
    bool help = false;      // --help: show the usage text and end
    bool version = false;   // --version: show the name and version and end
    std::string out;        // --out DIR: many texts graded into DIR; empty when not asked for
    unsigned jobs = 0;      // --jobs N, with --out: worker threads; 0 when not given
    std::string merge;      // --merge OUT.json: the reports that follow merged into one
    std::string words;      // --words FILE.csv|.tsv: the words to teach; empty when not asked for
    Rung reader = kDefaultReader;  // --reader NAME: whose known words the report counts
    std::string known;      // --known FILE: the class's own known words; empty when not given
    bool noFamilies = false;  // --no-families: a word on no rung does not take its family base's
    uint32_t firstPath = 1;  // the token of the first path, after the options
    bool pathsMarked = false;  // "--" ended the options: every later token is a path
};

// Reads the options of `tokens` (token 0 is the program's path); the texts
// come from the string table of `shell`. False when an
// option is unknown, lacks its value or has a bad one; `error` then holds one
// line that says which and why, in the texts of the string table.
bool parseOptions(const Shell& shell, const StringList& tokens, Options& options, std::string& error);

// Whether a token names one of the options above, with or without "=VALUE".
bool isOptionName(const char* token);
