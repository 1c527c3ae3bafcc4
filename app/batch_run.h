// One grading run of the five path slots with its message: the batch run, and
// the main dialog's OK.
#pragma once

#include "app/classic_reports.h"
#include "app/platform.h"
#include "grading/grade_text.h"
#include "text/string.h"

// Grades against g_level4Words and g_level6Words, never over g_wordListFiles.
// With a report or words path in `reports` the run writes the text's profile
// or its words to teach there too. The outcome is shown in a message box owned
// by `owner`.
GradeResult runAndReport(const String* paths, const ClassicReports& reports, WindowHandle owner);
