// The two word lists, Grade_4.txt and Grade_6.txt, read from one folder: for
// the start-up (into the program-wide lists) and the drop target (into its
// own).
#pragma once

#include "report/ladder.h"
#include "text/guarded_files.h"
#include "text/string.h"
#include "text/string_list.h"

// Loads Grade_4.txt and Grade_6.txt from `directory` into `level4` and
// `level6`, both or neither: a failed attempt leaves them empty. Once both
// are loaded, `files` names their files, for every run graded against them.
bool loadWordListsFrom(const String& directory, SortedStringList& level4, SortedStringList& level6,
                       WordListFiles& files);

// Loads the exam ladder's dictionary (kLadderFileName) from `directory`, the
// folder of the word lists: for the report modes that need it, never for the
// classic run. On a refusal `ladder` is empty, its fault() says why and
// `path` names the file for the message (ladderFaultText).
bool loadLadderFrom(const String& directory, Ladder& ladder, std::string& path);
