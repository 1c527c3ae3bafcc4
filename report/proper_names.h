// The proper names that SCOWL lists (people, places, peoples, months...),
// for the names of the profile report: a capitalised word of the other
// class that stands only at sentence starts is a name when it is one of them.
#pragma once

#include <cstddef>
#include <string_view>

// Lower case, in ascending byte order (report/proper_names.cmake makes them).
extern const char* const kProperNames[];
extern const size_t kProperNameCount;

// Whether `word` (lower case) is one of them.
bool isProperName(std::string_view word);
