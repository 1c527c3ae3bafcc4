// Start-up, the batch run and the program-wide objects.
#pragma once

#include "app/platform.h"
#include "grading/grade_text.h"
#include "report/report_file.h"
#include "text/string_list.h"

const int kPathSlots = 5;  // 0 input, 1 level-4 output, 2 level-6 output, 3 other output, 4 HTML

extern String g_paths[kPathSlots];
extern String g_reportPath;  // the profile report (--report); empty when none
extern ReportFormat g_reportFormat;  // its format, as the option's extension told it
extern String g_appTitle;
extern SortedStringList g_level4Words;
extern SortedStringList g_level6Words;
extern InstanceHandle g_instance;

// The text of a string-table entry; empty when there is none.
String loadStringResource(unsigned entry, InstanceHandle instance);
// The same for the few entries longer than 256 bytes (the help text).
String loadLongStringResource(unsigned entry, InstanceHandle instance);

// The overwrite question for `path`, an existing file; true unless it is
// answered No (with no terminal, nobody answers, and it is true).
bool mayOverwrite(const char* path, WindowHandle owner);

// Whether a path from the command line may be used. An input must open for
// reading (a named pipe is taken unopened). An output that exists raises the
// overwrite question, and No refuses it; a directory is refused without it; an
// output that does not exist is created empty.
bool checkPathArgument(const char* path, bool mustExist, WindowHandle owner);

// One grading run of the five path slots, reported in a message box. With a
// report path in g_reportPath the run writes the text's profile there too.
GradeResult runAndReport(const String* paths, WindowHandle owner);

// The entry point's work: gives the exit code.
int runProgram(InstanceHandle instance);
