// FolderLock: one run at a time writes a folder of outputs. The lock is a
// file in the folder, ".lexorin-lock", that the system holds locked for the
// run that made it: a run that died leaves no lock that holds. It is removed
// when the run ends.
#pragma once

#include <cstdint>
#include <string>

class FolderLock {
public:
    enum Outcome { kTaken, kBusy, kNoLockFile };

    FolderLock() = default;
    ~FolderLock();  // releases and removes the lock
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // kBusy: another run holds the folder. kNoLockFile: none can be made
    // there (a folder that cannot be written); the run then goes on unlocked.
    Outcome take(const std::string& folder);

private:
    std::string m_path;
    void* m_live = nullptr;
    intptr_t m_handle = -1;
};
