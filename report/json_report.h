// The profile report as JSON: the contract that scripts rely on, versioned and
// additive (see docs/report.md).
#pragma once

#include <string>
#include <vector>

#include "report/text_profile.h"

// The report of `texts` and their `total`, graded against the word lists that
// `lists` identifies (listsVersion); UTF-8 (a name that is not UTF-8 has its bad
// bytes replaced by U+FFFD). False, with nothing, when it cannot be made.
bool jsonReport(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                std::string& json);
