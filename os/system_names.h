// The encoding of the names (paths) and texts that the program exchanges with
// Windows. lexorin.exe takes its command line, the paths of its dialog and its
// string table in the ANSI code page (GBK on a Chinese system), as it always
// has. The drop target reads its command line wide and carries every name in
// UTF-8, so that any name Windows allows reaches the files, also one that the
// ANSI code page cannot spell. Every call of the system that takes or gives a
// name converts it here. POSIX names are bytes, and UTF-8 by custom: nothing
// to convert.
#pragma once

#ifdef _WIN32

#include <string>

// From now on names and texts are UTF-8 (or, with false, in the ANSI code
// page again); set before any name is handled.
void setUtf8Names(bool utf8);
bool namesInUtf8();
// The code page that names and texts are in: CP_ACP or CP_UTF8.
unsigned nameCodePage();

// A name as the system's wide functions take it, and back.
std::wstring wideName(const char* name);
std::string nameOfWide(const wchar_t* wide);

// A name as the system's file functions take it: its wide form; one of
// MAX_PATH - 12 characters or more (CreateDirectoryW keeps 12 under MAX_PATH
// for the names in the folder) as its full path with the prefix "\\?\"
// (or "\\?\UNC\" for a share), which lifts the limit of MAX_PATH that holds
// unless both the program and the system are set for long paths.
std::wstring wideFileName(const char* name);

#endif
