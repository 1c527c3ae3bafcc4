// How the system spells a path: the separator it writes between folders, and
// every byte it reads as the end of a folder. Windows takes both slashes, and
// a drive's colon ("C:b.txt"), as the end of one; POSIX the slash alone.
#pragma once

#ifdef _WIN32
const char kPathSeparator = '\\';
const char kFolderEnds[] = "\\/:";
#else
const char kPathSeparator = '/';
const char kFolderEnds[] = "/";
#endif
