// What the modes beside the classic run need of the program around them: the
// module whose string table gives their texts, the title of their message
// boxes and the word lists. The start-up builds it once from the program-wide
// objects and hands it down, so that nothing beneath reaches back up for them.
#pragma once

#include "app/platform.h"
#include "text/string_list.h"

struct Shell {
    InstanceHandle instance;
    const char* title;
    const SortedStringList& level4;  // loaded before any text is graded
    const SortedStringList& level6;
};
