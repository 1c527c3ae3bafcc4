// What a run over many texts asks of the file system besides a file's
// identity: how large a file is, and a folder made where there is none.
#pragma once

#include <cstdint>

// The size in bytes of a regular file; false when there is none at the path.
bool regularFileSize(const char* path, uint64_t& size);

// Makes the folder and every missing folder above it. True when the path is a
// folder afterwards, whether it was made now or was there already.
bool makeFolders(const char* path);
