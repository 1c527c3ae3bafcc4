// `lexorin --merge OUT.json IN.json...`: the JSON reports of parts of a set of
// texts merged into the report of the whole, the reduce step of a run spread
// over many machines.
#pragma once

#include <string>
#include <vector>

#include "app/shell.h"

// Gives the exit code: 0 when merged; 1 when an input cannot be read, is no
// report of this format and version, or was graded against other word lists
// than the first; 2 when the output cannot be opened or is one of the inputs
// or a word list; 3 when it could not be written in full. The output is
// replaced whole, once the merged report is complete: it is not touched when
// the inputs fail or the writing does.
int runMerge(const Shell& shell, const std::string& output, const std::vector<std::string>& inputs);
