// A string-table text with each "%s" replaced, in order, by the next value;
// a "%s" beyond the values becomes nothing. No length limit, no other escape.
#pragma once

#include <string>
#include <vector>

std::string fillIn(const char* format, const std::vector<std::string>& values);
