// What identifies the word lists a report was graded against: reports made
// with other lists do not add up, and a merge refuses to mix them.
#pragma once

#include <string>

#include "text/string_list.h"

// A 64-bit FNV-1a hash of the two lists' entries, in their order, as 16
// lower-case hex digits: the same lists give the same text on every system.
std::string listsVersion(const SortedStringList& level4List, const SortedStringList& level6List);
