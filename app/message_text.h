// A string-table text as the shell shows it, with each "%s" filled in, and
// the message boxes of the modes beside the classic run.
#pragma once

#include <string>
#include <vector>

#include "app/no_text_entry.h"
#include "app/shell.h"
#include "text/file_replacement.h"
#include "text/text_decoding.h"

std::string tableText(const Shell& shell, unsigned entry, const std::vector<std::string>& values = {});

// Why a file of the program's own modes was not written, when what stands
// under its name (a folder; in a folder of outputs, a pipe or a device)
// refused it; empty when nothing did.
std::string refusalText(const Shell& shell, TargetRefusal refusal, const std::string& path);

// A path as a message names it; an empty one (two double quotes on the
// command line) would be no name at all.
std::string shownName(const Shell& shell, const std::string& path);

// The usage text: the classic run's line, then the forms for many texts.
std::string usageText(const Shell& shell);

// Shows a text in a message box with no owner (on a console: one line on
// standard error).
void showReport(const Shell& shell, const std::string& text);
// The same for a failure, a refusal included: the box shows the error icon.
void showFailure(const Shell& shell, const std::string& text);
