// Path parts: a path split at its last separator, by bytes alone, never
// looking at the disk. The separator is the backslash on Windows and "/" on
// POSIX; either can be asked for explicitly.
#pragma once

#include "text/string.h"

#ifdef _WIN32
const char kPathSeparator = '\\';
#else
const char kPathSeparator = '/';
#endif

// The text after the last separator; the whole path when it has none.
String fileNamePart(const char* path, char separator = kPathSeparator);
// The text before the last separator, without it; empty when there is none or
// the only one is the first byte.
String directoryPart(const char* path, char separator = kPathSeparator);
