// One grading run of the five path slots with its message: the batch run, and
// the main dialog's OK.
#pragma once

#include "app/platform.h"
#include "grading/grade_text.h"
#include "text/string.h"

// With a report path in g_reportPath the run writes the text's profile there
// too. The outcome is shown in a message box owned by `owner`.
GradeResult runAndReport(const String* paths, WindowHandle owner);
