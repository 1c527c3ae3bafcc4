// How the program ends, by its exit code. The batch run ends with its
// GradeResult, whose numbers the classic program fixed; every other way of
// ending keeps to the same numbers, so that a script reads every mode alike.
#pragma once

#include "grading/grade_text.h"

enum class ExitCode : int {
    kDone = 0,
    kInputFailed = 1,  // an input, a report to merge or the word lists could not be read
    kRefused = 2,      // an option, a path or an output refused, or an output that could not be made
    kWriteFailed = 3,  // an output could not be written in full
};

static_assert(static_cast<int>(ExitCode::kDone) == kGradeDone &&
                  static_cast<int>(ExitCode::kInputFailed) == kGradeInputFailed &&
                  static_cast<int>(ExitCode::kRefused) == kGradeOutputFailed &&
                  static_cast<int>(ExitCode::kWriteFailed) == kGradeWriteFailed,
              "a run ends with the exit code of its GradeResult");

inline ExitCode exitCodeOf(GradeResult result) { return static_cast<ExitCode>(result); }
inline int exitStatus(ExitCode code) { return static_cast<int>(code); }
