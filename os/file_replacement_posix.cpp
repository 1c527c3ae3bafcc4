#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "os/file_replacement_platform.h"

namespace replacement {

NameKind kindOfName(const std::string& path) {
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return NameKind::kNothing;
    if (S_ISREG(info.st_mode)) return NameKind::kFile;
    if (S_ISLNK(info.st_mode)) return NameKind::kLink;
    if (S_ISDIR(info.st_mode)) return NameKind::kFolder;
    return NameKind::kStream;
}

bool linkReachesStream(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode));
}

bool createNew(const std::string& path, const std::string& like) {
    // O_EXCL: a link under the new name fails the call, not followed.
    int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0) return false;
    struct stat info;
    // The new file takes the old one's permissions, as writing it in place would.
    if (!like.empty() && lstat(like.c_str(), &info) == 0 && S_ISREG(info.st_mode)) fchmod(file, info.st_mode & 07777);
    return close(file) == 0;
}

bool flushToDisk(const std::string& path) {
    int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    bool flushed = fsync(file) == 0;
    return close(file) == 0 && flushed;
}

void flushFolder(const std::string& folder) {
    int file = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return;
    fsync(file);
    close(file);
}

// An old file is exchanged with the new one and then removed under the
// temporary name. A plain rename over an existing file would do the same in
// one step, but ext4 then writes the new file out to the disk before it
// returns (its guard for programs that replace files without flushing
// them), which costs a text's four small files more than grading them.
// Where the system or the file system cannot exchange, or the target is not
// there yet, the plain rename is used.
bool renameOver(const std::string& from, const std::string& to) {
#ifdef RENAME_EXCHANGE
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
        unlink(from.c_str());
        return true;
    }
#endif
    return rename(from.c_str(), to.c_str()) == 0;
}

void removeFile(const char* path) { unlink(path); }

std::string folderOf(const std::string& path) {
    size_t end = path.rfind('/');
    if (end == std::string::npos) return std::string();
    return end == 0 ? std::string("/") : path.substr(0, end);
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.empty() ? "." : folder.c_str());
    if (!listing) return names;
    while (dirent* entry = readdir(listing)) names.push_back(entry->d_name);
    closedir(listing);
    return names;
}

uint64_t thisProcess() { return static_cast<uint64_t>(getpid()); }

bool processRunning(uint64_t process) {
    if (process == 0 || process > static_cast<uint64_t>(INT_MAX)) return false;
    return kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
}

bool takeMark(const std::string& path, intptr_t& handle) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0) return false;
        // Held by another process, or locks are not to be had here: either
        // way the files of that run are not to be touched.
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            close(file);
            return false;
        }
        // The one that held it before may have removed the name between our
        // open and our lock: then ours is a file that no one else can find.
        struct stat held, named;
        if (fstat(file, &held) == 0 && lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            handle = file;
            return true;
        }
        close(file);
    }
    return false;
}

void dropMark(const std::string& path, intptr_t handle) {
    // Removed while still held, so that no one takes the old file.
    unlink(path.c_str());
    close(static_cast<int>(handle));
}

void endAtOnce() { _exit(137); }

std::string machineName() {
    char name[256] = {};
    return gethostname(name, sizeof name - 1) == 0 ? std::string(name) : std::string();
}

namespace {

void (*g_interrupted)() = nullptr;
const int kInterruptions[] = {SIGINT, SIGTERM, SIGHUP};

void handleInterruption(int signal) {
    int saved = errno;
    g_interrupted();
    // The signal is held until this handler returns; then it ends the
    // process as it would have without us.
    struct sigaction plain = {};
    plain.sa_handler = SIG_DFL;
    sigaction(signal, &plain, nullptr);
    raise(signal);
    errno = saved;
}

}  // namespace

void onInterruption(void (*interrupted)()) {
    g_interrupted = interrupted;
    for (int signal : kInterruptions) {
        struct sigaction before;
        if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
        struct sigaction handler = {};
        handler.sa_handler = handleInterruption;
        sigemptyset(&handler.sa_mask);
        for (int other : kInterruptions) sigaddset(&handler.sa_mask, other);
        sigaction(signal, &handler, nullptr);
    }
}

static_assert(sizeof(sigset_t) <= 128, "room for the saved signal mask");

InterruptionsHeld::InterruptionsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kInterruptions) sigaddset(&held, signal);
    pthread_sigmask(SIG_BLOCK, &held, reinterpret_cast<sigset_t*>(m_saved));
}

InterruptionsHeld::~InterruptionsHeld() {
    pthread_sigmask(SIG_SETMASK, reinterpret_cast<sigset_t*>(m_saved), nullptr);
}

std::FILE* openScratch(const std::string& path) {
    int file = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) return nullptr;
    // Without a name it is still open here, and nothing is left of it once
    // it is closed or the process ends.
    unlink(path.c_str());
    std::FILE* stream = fdopen(file, "w+b");
    if (!stream) close(file);
    return stream;
}

}  // namespace replacement
