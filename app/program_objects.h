// The program-wide objects of the classic run and its dialog: constructed
// before the entry point runs (in globals.cpp, in this order) and destroyed
// after it returns. Start-up fills them; the batch run and the main dialog
// read them. The modes beside the classic run are handed a Shell instead.
#pragma once

#include "app/classic_reports.h"
#include "app/platform.h"
#include "text/guarded_files.h"
#include "text/string.h"
#include "text/string_list.h"

const int kPathSlots = 5;  // 0 input, 1 level-4 output, 2 level-6 output, 3 other output, 4 HTML

extern String g_paths[kPathSlots];
extern ClassicReports g_classicReports;
extern String g_appTitle;
extern SortedStringList g_level4Words;
extern SortedStringList g_level6Words;
extern WordListFiles g_wordListFiles;  // the files the two lists were loaded from
extern InstanceHandle g_instance;
