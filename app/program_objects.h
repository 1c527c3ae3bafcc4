// The program-wide objects of the classic run and its dialog: constructed
// before the entry point runs (in globals.cpp, in this order) and destroyed
// after it returns. Start-up fills them; the batch run and the main dialog
// read them.
#pragma once

#include "app/platform.h"
#include "report/report_file.h"
#include "text/string.h"
#include "text/string_list.h"

const int kPathSlots = 5;  // 0 input, 1 level-4 output, 2 level-6 output, 3 other output, 4 HTML

extern String g_paths[kPathSlots];
extern String g_reportPath;  // the profile report (--report); empty when none
extern ReportFormat g_reportFormat;  // its format, as the option's extension told it
extern String g_wordsPath;  // the words to teach (--words); empty when none
extern String g_appTitle;
extern SortedStringList g_level4Words;
extern SortedStringList g_level6Words;
extern InstanceHandle g_instance;
