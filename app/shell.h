// What the modes beside the classic run need of the program around them: the
// module whose string table gives their texts, the title of their message
// boxes, the word lists and the files they came from, and the reader its
// reports count the rungs for. The start-up builds it
// once and hands it down, so that nothing beneath reaches back up for them;
// the drop target builds its own.
#pragma once

#include "app/platform.h"
#include "report/reader_level.h"
#include "text/guarded_files.h"
#include "text/string_list.h"

struct Shell {
    InstanceHandle instance;
    const char* title;
    const SortedStringList& level4;  // loaded before any text is graded
    const SortedStringList& level6;
    const WordListFiles& listFiles;  // no output of any run may be one of them
    // The ladder and reader its reports count the rungs for, once the ladder
    // is loaded (null: none, and they count no rungs).
    const ReportReader* reader = nullptr;
};
