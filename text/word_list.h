// Word lists: a sorted list of the entries of a word-list file, one per line.
#pragma once

#include "text/string_list.h"

// Appends the entries of the file at `path` to `list` and sorts the whole list.
// Lines end with LF or CR LF; a line of 1023 bytes or more gives several entries;
// a final line end adds one empty entry; an empty file gives one empty entry.
// Gives false, leaving the list as it was, when the file cannot be opened or a
// read fails before its end.
bool loadWordList(SortedStringList& list, const char* path);

// The index of the first entry equal to `word` in an ascending list, or -1.
int findWord(const char* word, const SortedStringList& list);
