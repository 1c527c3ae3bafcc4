// What the program asks of the file system about a name besides a file's
// identity: what kind of file is there, how large a file is, and a folder made
// where there is none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// The size in bytes of a regular file; false when there is none at the path.
bool regularFileSize(const char* path, uint64_t& size);

// Makes the folder and every missing folder above it. True when the path is a
// folder afterwards, whether it was made now or was there already. When it
// cannot be made whole, the folders it made on the way are removed again.
bool makeFolders(const char* path);

// What a name reaches, asked of the file system without opening it, so that a
// file that may be written but not read still counts as there, and a named
// pipe is not opened (which would take its writer's data). False, the kind
// untouched, when there is no such file or it cannot be asked.
enum FileKind { kRegularFile, kDirectory, kNamedPipe, kOtherFile };
bool findFileKind(const char* path, FileKind& kind);

// Whether two paths name one folder, asked of the file system.
bool sameFolder(const char* a, const char* b);

// The full path of an existing file or folder; empty when it cannot be told.
std::string fullPath(const char* path);

// A path as UTF-8, for a page that names it: paths are in the system's code
// page, which on Windows is not UTF-8 (GBK on a Chinese system).
std::string pathInUtf8(const std::string& path);

// Raises the process's limit of open files as far as the system lets it (the
// soft limit to the hard one on POSIX; the C library's streams to their most
// on Windows), as a run over many texts needs a few files a text. The first
// call raises it; later calls do nothing.
void raiseOpenFileLimit();
// How many more files this process may hold open at once, the limit raised.
size_t filesThatMayOpen();

// Sets a file's place to byte `at` from its start, files of 2 GiB and more
// too (where the C library's fseek takes a long, it has 32 bits on Windows).
bool seekFile(std::FILE* file, uint64_t at);

// fopen for a name of the program's: on Windows by its wide name, so that a
// name outside the ANSI code page opens too (see system_names.h).
std::FILE* openFile(const char* path, const char* mode);
// A file that is there, opened to be written from its start ("wb" without
// creating it): a file made for one writer, such as a temporary file, that
// is not made again when it has gone meanwhile, and is never reached through
// a link put under its name. Null when it is not there, or is a link.
std::FILE* openMadeFile(const char* path);
