// What a report box shows: a box cannot grow past the screen, or its end and
// its OK button are out of reach. Its text is counted in the rows it takes,
// each line as many rows as it wraps into.
#pragma once

#include <string>
#include <vector>

// The rows that `text` takes: each of its lines (a line feed ends one; a
// final one starts none) as many rows as it wraps into at `columns` columns,
// at least one. A character of three or four bytes in UTF-8, or of two in a
// double-byte code page such as GBK, takes two columns; columns 0: a line is
// one row.
size_t boxRows(const std::string& text, int columns);

// How many of `items` (lines, each ending in a line feed) a box of `rows`
// rows shows beside `fixed`, the text it always shows: all of them when they
// fit beside it; else as many as fit beside it and `rest`, the line that
// counts those not shown. rows 0: all.
size_t itemsThatFit(const std::string& fixed, const std::vector<std::string>& items, const std::string& rest,
                    int rows, int columns);
