// The two word lists, Grade_4.txt and Grade_6.txt, read from one folder: for
// the start-up (into the program-wide lists) and the drop target (into its
// own).
#pragma once

#include "text/guarded_files.h"
#include "text/string.h"
#include "text/string_list.h"

// Loads Grade_4.txt and Grade_6.txt from `directory` into `level4` and
// `level6`, both or neither: a failed attempt leaves them empty. Once both
// are loaded, `files` names their files, for every run graded against them.
bool loadWordListsFrom(const String& directory, SortedStringList& level4, SortedStringList& level6,
                       WordListFiles& files);
