#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "os/file_replacement_platform.h"
#include "os/folder_lock.h"

FolderLock::Outcome FolderLock::take(const std::string& folder) {
    std::string path = replacement::joined(folder, ".lexorin-lock");
    for (;;) {
        // Made and named as a name an interruption removes in one step.
        replacement::InterruptionWaits making;
        if (!making.begun()) return kNoLockFile;
        int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (file < 0) return kNoLockFile;
        if (flock(file, LOCK_EX | LOCK_NB) != 0) {
            bool busy = errno == EWOULDBLOCK;
            close(file);
            return busy ? kBusy : kNoLockFile;
        }
        // The run before may have removed the file between our open and our
        // lock: then the lock holds a file that no one else can find.
        struct stat held, named;
        if (fstat(file, &held) == 0 && stat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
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
