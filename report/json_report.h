// The profile report as JSON: the contract that scripts rely on, versioned and
// additive (see docs/report.md).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report/failed_text.h"
#include "report/text_profile.h"
#include "text/byte_sink.h"

// The report of `texts` and their `total`, graded against the word lists that
// `lists` identifies (listsVersion), and of the texts that `failed`; UTF-8 (a
// name that is not UTF-8 has its bad bytes replaced by U+FFFD). Its bytes are
// handed to `sink` a piece at a time, as they are made: the report is never
// whole in memory. False when it cannot be made; what was handed on by then
// is a part of it.
bool writeJsonReport(const std::vector<TextProfile>& texts, const TextProfile& total, const std::string& lists,
                     const ByteSink& sink, const std::vector<FailedText>& failed = {});

// The same report in pieces, for a writer that streams it text by text: the
// head, then for each text its lead and its entry, then the tail. Together
// they are byte for byte what writeJsonReport gives.
bool writeJsonReportHead(const std::string& lists, const std::vector<FailedText>& failed, const ByteSink& sink);
const char* jsonEntryLead(bool first);
bool writeJsonTextEntry(const TextProfile& text, const ByteSink& sink);
bool writeJsonReportTail(const TextProfile& total, const ByteSink& sink);
