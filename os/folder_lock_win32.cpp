#include <windows.h>

#include "os/file_replacement_platform.h"
#include "os/folder_lock.h"
#include "os/system_names.h"

namespace {

// A folder or a reparse point (a symbolic link, a junction) is no lock.
bool isNoFile(DWORD attributes) {
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace

FolderLock::Outcome FolderLock::take(const std::string& folder) {
    m_path = replacement::joined(folder, ".lexorin-lock");
    std::wstring name = wideFileName(m_path.c_str());
    if (isNoFile(GetFileAttributesW(name.c_str()))) return kNotAFile;
    // Shared with no one, and deleted by the system when its handle closes,
    // however the process ends. FILE_FLAG_OPEN_REPARSE_POINT: a link that
    // came in the meantime is opened itself, not what it reaches, and is
    // told by its attributes.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        if (GetLastError() == ERROR_SHARING_VIOLATION) return kBusy;
        return isNoFile(GetFileAttributesW(name.c_str())) ? kNotAFile : kNotTaken;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        isNoFile(info.dwFileAttributes)) {
        CloseHandle(file);
        return kNotAFile;
    }
    m_handle = reinterpret_cast<intptr_t>(file);
    return kTaken;
}

FolderLock::~FolderLock() {
    if (m_handle != -1) CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}
