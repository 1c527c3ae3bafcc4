// The drop target: the texts dropped on it in Explorer (its arguments, any
// number, any names) graded by the many-texts run into the folder "词汇报告"
// beside the first text, with the summary page "报告.htm"; one message box at
// the end, an error box when anything failed, that names each failure (past
// what a box can hold, in a list beside the outputs that the box names); and
// the summary opened only when at least one text was graded. The word lists
// are those beside the drop target's own file.
#pragma once

#include <string>
#include <vector>

#include "app/exit_code.h"
#include "app/platform.h"

// The folder and the summary page that a drop writes, and the list of every
// failed text when there are more than the box can name.
extern const char kDropFolderName[];
extern const char kDropReportName[];
extern const char kDropFailuresName[];

// Gives the exit code, as the many-texts run's: kRefused with no texts (a
// double click, answered by a box that says what to do), kInputFailed when
// the lists are missing.
ExitCode runDropTarget(InstanceHandle instance, const std::vector<std::string>& texts);
