// Path parts: a path split at its last separator, by bytes alone, never
// looking at the disk. The separator is the backslash on Windows and "/" on
// POSIX; either can be asked for explicitly. This is the classic run's split,
// and the reports name a text by it in every mode, so that reports of parts
// and of the whole agree. The output names of a many-texts run split wider on
// Windows (runner/output_names.cpp says why).
#pragma once

#include "os/paths.h"
#include "text/string.h"

// The text after the last separator; the whole path when it has none.
String fileNamePart(const char* path, char separator = kPathSeparator);
// The text before the last separator, without it; empty when there is none or
// the only one is the first byte.
String directoryPart(const char* path, char separator = kPathSeparator);
// Whether the path ends in `ending` (lower case), ASCII case ignored: how a
// file's kind is told from its extension.
bool endsInIgnoringCase(const char* path, const char* ending);
