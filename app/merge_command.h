// `lexorin --merge OUT.json IN.json...`: the JSON reports of parts of a set of
// texts merged into the report of the whole, the reduce step of a run spread
// over many machines.
#pragma once

#include <string>
#include <vector>

#include "app/exit_code.h"
#include "app/shell.h"

// The shell's word lists must be loaded: every report must have been graded
// against them. Gives the exit code: kDone when merged; kInputFailed when an
// input cannot be read, is no report of this format and version, was graded
// against other word lists than the shell's, or holds counts whose sums do
// not fit in 64 bits; kRefused when the output cannot be opened, is one of the
// inputs or a word list, or exists and the overwrite question is answered No;
// kWriteFailed when it could not be written in full. The output is replaced whole, once the merged report
// is complete: it is not touched when the inputs fail or the writing does.
ExitCode runMerge(const Shell& shell, const std::string& output, const std::vector<std::string>& inputs);
