#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "os/file_system.h"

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
    std::vector<std::string> made;
    // Each folder from the top down; one that exists already is no failure.
    // A path that cannot be made whole leaves no folder of it behind.
    bool whole = true;
    for (size_t at = folder.find('/', 1); ; at = folder.find('/', at + 1)) {
        std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0777) == 0) {
            made.push_back(part);
        } else if (errno != EEXIST) {
            whole = false;
            break;
        }
        if (at == std::string::npos) break;
    }
    if (whole && isFolder(path)) return true;
    for (auto folderMade = made.rbegin(); folderMade != made.rend(); ++folderMade) rmdir(folderMade->c_str());
    return false;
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

bool sameFolder(const char* a, const char* b) {
    struct stat one, other;
    return a && b && stat(*a ? a : ".", &one) == 0 && stat(*b ? b : ".", &other) == 0 &&
           S_ISDIR(one.st_mode) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string fullPath(const char* path) {
    char* full = path ? realpath(*path ? path : ".", nullptr) : nullptr;
    if (!full) return std::string();
    std::string result(full);
    std::free(full);
    return result;
}

std::string pathInUtf8(const std::string& path) { return path; }

namespace {

// The descriptors open now below `limit`; those the process was started with
// count too. One numbered at the limit or above (a shell may hand one on)
// takes no room: a new one is always numbered below the limit.
size_t filesOpenNow(size_t limit) {
    DIR* listing = opendir("/proc/self/fd");
    if (!listing) return 3;  // no such listing: standard input, output and error
    size_t open = 0;
    int own = dirfd(listing);
    while (dirent* entry = readdir(listing)) {
        if (entry->d_name[0] == '.') continue;
        unsigned long number = std::strtoul(entry->d_name, nullptr, 10);
        if (number < limit && static_cast<int>(number) != own) ++open;
    }
    closedir(listing);
    return open;
}

size_t raisedLimit() {
    struct rlimit limit;
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        struct rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // An unlimited hard limit is more than the kernel gives one process.
        if (setrlimit(RLIMIT_NOFILE, &raised) != 0 && limit.rlim_max == RLIM_INFINITY) {
            raised.rlim_cur = 1 << 20;
            setrlimit(RLIMIT_NOFILE, &raised);
        }
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > (1u << 30)) return 1u << 30;
    return static_cast<size_t>(limit.rlim_cur);
}

size_t limitOnceRaised() {
    static const size_t limit = raisedLimit();
    return limit;
}

}  // namespace

void raiseOpenFileLimit() { limitOnceRaised(); }

size_t filesThatMayOpen() {
    size_t limit = limitOnceRaised();
    size_t open = filesOpenNow(limit);
    return limit > open ? limit - open : 0;
}

bool seekFile(std::FILE* file, uint64_t at) { return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0; }

std::FILE* openFile(const char* path, const char* mode) { return std::fopen(path, mode); }

std::FILE* openMadeFile(const char* path) {
    // O_NOFOLLOW: a link put under the temporary name since it was made
    // would lead the writing out of the folder.
    int file = path ? open(path, O_WRONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    if (file < 0) return nullptr;
    std::FILE* stream = fdopen(file, "wb");
    if (!stream) close(file);
    return stream;
}
