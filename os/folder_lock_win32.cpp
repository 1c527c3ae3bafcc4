#include <windows.h>

#include "os/file_replacement_platform.h"
#include "os/folder_lock.h"
#include "os/system_names.h"

FolderLock::Outcome FolderLock::take(const std::string& folder) {
    m_path = replacement::joined(folder, ".lexorin-lock");
    // Shared with no one, and deleted by the system when its handle closes,
    // however the process ends.
    HANDLE file = CreateFileW(wideName(m_path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? kBusy : kNoLockFile;
    m_handle = reinterpret_cast<intptr_t>(file);
    return kTaken;
}

FolderLock::~FolderLock() {
    if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}
