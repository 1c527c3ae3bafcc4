// A run's profile from the reader's reading: a counted output that reads its
// text as a reader does, in the same read as the grading, on its threads.
#pragma once

#include "grading/grade_text.h"

// From now on `output`'s counts (its report and its words to teach) are the
// reading's words, graded by the lists, with what the reading left out. An
// output that reads already is left as it is.
void readAsReader(CountedOutput& output);
