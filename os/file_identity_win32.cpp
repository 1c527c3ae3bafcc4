/*
 * Gets a file's identity from an open handle: a path is opened briefly for it, a stream lends its
 * own. Both go through fromHandle, which writes the identity only on success.
 */
#include <windows.h>
#include <io.h>

#include "os/file_identity.h"
#include "os/system_names.h"

namespace {

bool fromHandle(HANDLE handle, FileIdentity& identity) {
    BY_HANDLE_FILE_INFORMATION info;
    if (handle == INVALID_HANDLE_VALUE || GetFileType(handle) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    identity.volume = info.dwVolumeSerialNumber;
    // The two 32-bit halves make one index: high 1 and low 2 give 0x100000002.
    identity.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return true;
}

}  // namespace

bool identifyPath(const char* path, FileIdentity& identity) {
    if (!path || !*path) return false;
    // No access is asked for, only the file's attributes; the backup flag lets
    // this open a directory too.
    HANDLE handle = CreateFileW(wideFileName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    // A directory opens above but is refused here by its attribute.
    bool known = fromHandle(handle, identity);
    CloseHandle(handle);
    return known;
}

bool identifyOpenFile(std::FILE* file, FileIdentity& identity) {
    if (!file) return false;
    // The handle still belongs to the stream, so it is not closed here.
    return fromHandle(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), identity);
}
