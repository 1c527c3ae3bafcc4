#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/file_replacement_platform.h"
#include "os/folder_lock.h"

namespace {

// Whether something other than a regular file stands under the lock's name.
bool namesNoFile(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

FolderLock::Outcome FolderLock::take(const std::string& folder) {
    std::string path = replacement::joined(folder, ".lexorin-lock");
    for (;;) {
        // A device is not even opened (opening some has effects of its own);
        // O_NOFOLLOW and O_NONBLOCK keep a link or a pipe that comes in the
        // meantime from being followed or waited on, and fstat tells them.
        if (namesNoFile(path)) return kNotAFile;
        // Made and named as a name an interruption removes in one step.
        replacement::InterruptionWaits making;
        if (!making.begun()) return kNotTaken;
        int file = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (file < 0) return namesNoFile(path) ? kNotAFile : kNotTaken;
        struct stat held;
        if (fstat(file, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(file);
            return kNotAFile;
        }
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            bool busy = errno == EWOULDBLOCK;
            close(file);
            return busy ? kBusy : kNotTaken;
        }
        // The run before may have removed the file between our open and our
        // lock: then the lock holds a file that no one else can find.
        struct stat named;
        if (lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            m_path = path;
            m_handle = file;
            m_live = replacement::keepLive(path);
            return kTaken;
        }
        close(file);
    }
}

FolderLock::~FolderLock() {
    if (m_handle < 0) return;
    // Removed while still held, so that no other run locks the old file.
    unlink(m_path.c_str());
    replacement::letGo(m_live);
    close(static_cast<int>(m_handle));
}
