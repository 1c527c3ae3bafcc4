// Start-up: the entry point's work, from the command line to the batch run,
// the main dialog or one of the modes beside them.
#pragma once

#include "app/platform.h"

// Whether a path from the command line may be used. An input must open for
// reading (a named pipe is taken unopened). An output that exists raises the
// overwrite question, and No refuses it; a directory is refused without it; an
// output that does not exist is created empty.
bool checkPathArgument(const char* path, bool mustExist, WindowHandle owner);

// Gives the exit code.
int runProgram(InstanceHandle instance);
