// A string-table text as the shell shows it, with each "%s" filled in.
#pragma once

#include <string>
#include <vector>

std::string tableText(unsigned entry, const std::vector<std::string>& values = {});

// The usage text: the classic run's line, then the forms for many texts.
std::string usageText();

// Shows a text in a report box with no owner (on a console: one line on
// standard error).
void showReport(const std::string& text);
