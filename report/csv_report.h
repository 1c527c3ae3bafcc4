// The profile report as a table for a spreadsheet: a header row, one row per
// text, and a last row named "total".
#pragma once

#include <string>
#include <vector>

#include "report/text_profile.h"

// The rows end in "\n" (the text-mode writer stores CR LF, as a spreadsheet on
// Windows expects) and begin with a UTF-8 byte order mark, so that one opens it
// as UTF-8 on Chinese Windows too.
std::string csvReport(const std::vector<TextProfile>& texts, const TextProfile& total);

// Adds one field to a row: quoted, its quotes doubled, when it holds a comma,
// a double quote or a line break.
void addCsvField(std::string& row, const std::string& field);
