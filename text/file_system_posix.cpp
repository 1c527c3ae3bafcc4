#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "text/file_system.h"

namespace {

bool isFolder(const char* path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool regularFileSize(const char* path, uint64_t& size) {
    struct stat info;
    if (!path || !*path || stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    size = static_cast<uint64_t>(info.st_size);
    return true;
}

bool makeFolders(const char* path) {
    if (!path || !*path) return false;
    std::string folder(path);
    // Each folder from the top down; one that exists already is no failure.
    for (size_t at = folder.find('/', 1); ; at = folder.find('/', at + 1)) {
        std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return false;
        if (at == std::string::npos) break;
    }
    return isFolder(path);
}

bool findFileKind(const char* path, FileKind& kind) {
    struct stat info;
    if (!path || !*path || stat(path, &info) != 0) return false;
    kind = S_ISREG(info.st_mode)    ? kRegularFile
           : S_ISDIR(info.st_mode)  ? kDirectory
           : S_ISFIFO(info.st_mode) ? kNamedPipe
                                    : kOtherFile;
    return true;
}

// An empty path stands for the current folder. Device and inode together identify a file, so
// checking the type of one side covers both.
bool sameFolder(const char* a, const char* b) {
    struct stat one, other;
    return a && b && stat(*a ? a : ".", &one) == 0 && stat(*b ? b : ".", &other) == 0 &&
           S_ISDIR(one.st_mode) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string fullPath(const char* path) {
    // With a null buffer realpath allocates the result itself, hence the free below.
    char* full = path ? realpath(*path ? path : ".", nullptr) : nullptr;
    if (!full) return std::string();
    std::string result(full);
    std::free(full);
    return result;
}

std::string pathInUtf8(const std::string& path) { return path; }

std::FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }
