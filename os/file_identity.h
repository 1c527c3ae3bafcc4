// File identity: whether two names or open streams reach one file. Paths have
// many spellings and links, so the file system is asked, not the text: device
// and inode on POSIX, volume serial number and file index on Windows.
#pragma once

#include <cstdint>
#include <cstdio>

struct FileIdentity {
    uint64_t volume;
    uint64_t index;
    bool operator==(const FileIdentity& other) const {
        return volume == other.volume && index == other.index;
    }
};

// Only regular files have an identity here: a device such as /dev/null or NUL
// loses nothing when it is named twice, and "no output wanted" is a common way
// to use it. False when there is no such file, it is no regular file, or it
// cannot be asked.
bool identifyPath(const char* path, FileIdentity& identity);
bool identifyOpenFile(std::FILE* file, FileIdentity& identity);
