// FolderLock: one run at a time writes a folder of outputs. The lock is a
// file in the folder, ".lexorin-lock", that the system holds locked for the
// run that made it: a run that died leaves no lock that holds. It is removed
// when the run ends.
#pragma once

#include <cstdint>
#include <string>

class FolderLock {
public:
    // kBusy: another run holds the folder. kNotAFile: ".lexorin-lock" is a
    // folder, a symbolic link, a pipe or a device, which is never followed
    // or opened. kNotTaken: no lock file can be made there (a folder that
    // cannot be written, no free inodes) or the file system refuses locks.
    // Only with kTaken may the run write into the folder: two runs unlocked
    // would mix their sets of files.
    enum Outcome { kTaken, kBusy, kNotAFile, kNotTaken };

    FolderLock() = default;
    ~FolderLock();  // releases and removes the lock
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome take(const std::string& folder);

private:
    std::string m_path;
    void* m_live = nullptr;
    intptr_t m_handle = -1;
};
