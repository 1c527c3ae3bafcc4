// The profile report as a table for a spreadsheet: a header row, one row per
// text, and a row named "total"; then, when texts failed, an empty row and a
// table of each failed text and why.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "report/failed_text.h"
#include "report/text_profile.h"
#include "text/byte_sink.h"

// The file's bytes, to be written as they are: rows end in CR LF, as a
// spreadsheet on Windows expects, and the file begins with a UTF-8 byte order
// mark, so that one opens it as UTF-8 on Chinese Windows too.
std::string csvReport(const std::vector<TextProfile>& texts, const TextProfile& total,
                      const std::vector<FailedText>& failed = {});

// Adds one field to a row: quoted, its quotes doubled, when it holds a comma,
// a double quote or a line break.
void addCsvField(std::string& row, const std::string& field);
// The same rule for a field written in pieces: whether it must be quoted,
// and a piece of it inside the quotes, its quotes doubled, to `out`.
bool csvFieldNeedsQuotes(std::string_view field);
void putCsvQuoted(std::string_view piece, const ByteSink& out);
