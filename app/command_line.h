// Splitting the raw command line into tokens: spaces separate, double quotes
// group, and outside quotes "/" starts a new token.
#pragma once

#include "text/string_list.h"

StringList splitCommandLine(const char* commandLine);
