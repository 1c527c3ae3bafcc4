// Which entry of the string table says why the class's known-words file
// (--known, or a file imported on the browser page) was refused: the one
// wording of the native program and the page. Each entry takes the file's
// name and then the number of the line at fault.
#pragma once

#include "report/known_words.h"

unsigned knownWordsFaultEntry(KnownFault fault);
