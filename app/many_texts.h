// The run over many texts, as the shell starts it: every input graded into
// the output folder on worker threads, progress on a terminal, and one report
// at the end that lists each failed text and sums up.
#pragma once

#include <string>
#include <vector>

// jobs 0: one worker per processor available. The word lists must be loaded.
// Gives the exit code: 0 when every text was graded, otherwise the highest
// code among the failed texts (3 over 2 over 1); 2 when the folder cannot be
// made, and then nothing is graded.
int runManyTexts(const std::vector<std::string>& inputs, const std::string& folder, unsigned jobs);
