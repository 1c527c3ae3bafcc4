/*
 * Reads a file's device and inode through stat or fstat, and leaves the identity untouched on
 * failure.
 */
#include <sys/stat.h>

#include "os/file_identity.h"

namespace {

bool fromStat(const struct stat& info, FileIdentity& identity) {
    if (!S_ISREG(info.st_mode)) return false;
    identity.volume = static_cast<uint64_t>(info.st_dev);
    identity.index = static_cast<uint64_t>(info.st_ino);
    return true;
}

}  // namespace

bool identifyPath(const char* path, FileIdentity& identity) {
    struct stat info;
    // stat follows symbolic links, so a link and its target get the same identity.
    return path && *path && stat(path, &info) == 0 && fromStat(info, identity);
}

bool identifyOpenFile(std::FILE* file, FileIdentity& identity) {
    struct stat info;
    return file && fstat(fileno(file), &info) == 0 && fromStat(info, identity);
}
