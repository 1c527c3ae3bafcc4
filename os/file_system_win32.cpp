/*
 * Answers questions about paths, makes folders and opens files through the wide calls of Windows.
 * Names arrive as bytes and go through wideFileName, or wideName in fullPath, before a system call
 * takes them. What a path is and how large it is comes from its attributes, while sameFolder has
 * to open both folders to compare them. A failure comes back as false, null or an empty string,
 * except in pathInUtf8, which then returns the path unchanged. The raised stream limit is the only
 * state kept here, set on first use.
 */
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include <string>
#include <vector>

#include "os/file_system.h"
#include "os/system_names.h"

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isFolder(const char* path) {
    DWORD attributes = GetFileAttributesW(wideFileName(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit too, so without the first test
    // a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// Where the folders that may need making begin: after a drive ("C:\") or
// after the share of a network path ("\\server\share\").
size_t firstFolderEnd(const std::string& path) {
    // For "\\srv\share\a" the server ends at 5 and the share at 11, so the result is 12, where "a"
    // begins. A path with no folder after the share gives its whole size, which leaves makeFolders
    // nothing to make.
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        size_t server = path.find_first_of("\\/", 2);
        if (server == std::string::npos) return path.size();
        size_t share = path.find_first_of("\\/", server + 1);
        return share == std::string::npos ? path.size() : share + 1;
    }
    // For "C:" alone, path[2] is the string's terminating null, which may be read, and the result
    // is 2.
    if (path.size() >= 2 && path[1] == ':') return isSeparator(path[2]) ? 3 : 2;
    return isSeparator(path[0]) ? 1 : 0;
}

}  // namespace

bool regularFileSize(const char* path, uint64_t& size) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!path || !*path || !GetFileAttributesExW(wideFileName(path).c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Widened before the shift, as a DWORD has only 32 bits: high 1 and low 5 make 4294967301.
    size = (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    return true;
}

bool makeFolders(const char* path) {
    if (!path || !*path) return false;
    std::string folder(path);
    std::vector<std::string> made;
    // For "C:\a\b" the search starts at 3, so the parts are "C:\a" and then the whole path; the
    // drive itself is never created.
    for (size_t at = firstFolderEnd(folder); at < folder.size(); ++at) {
        at = folder.find_first_of("\\/", at);
        std::string part = folder.substr(0, at);
        // Doubled slashes give a part that ends in a separator, which is skipped. Only folders
        // created by this call enter the list, so the clean-up leaves older ones alone.
        if (!part.empty() && !isSeparator(part.back()) && !isFolder(part.c_str()) &&
            CreateDirectoryW(wideFileName(part.c_str()).c_str(), nullptr))
            made.push_back(part);
        if (at == std::string::npos) break;
    }
    // The final state decides, not the single calls: a folder that another process made in the
    // meantime counts as success.
    if (isFolder(path)) return true;
    // A path that cannot be made whole leaves no folder of it behind.
    for (auto folderMade = made.rbegin(); folderMade != made.rend(); ++folderMade)
        RemoveDirectoryW(wideFileName(folderMade->c_str()).c_str());
    return false;
}

bool findFileKind(const char* path, FileKind& kind) {
    if (!path || !*path) return false;
    DWORD attributes = GetFileAttributesW(wideFileName(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    // Attributes are only asked for the directory bit, so the other two kinds are not reported
    // here.
    kind = (attributes & FILE_ATTRIBUTE_DIRECTORY) ? kDirectory : kRegularFile;
    return true;
}

namespace {

bool folderIdentity(const char* path, BY_HANDLE_FILE_INFORMATION& info) {
    // Access 0 is enough to read the attributes and identity, and CreateFileW opens a folder only
    // with FILE_FLAG_BACKUP_SEMANTICS.
    HANDLE handle = CreateFileW(*path ? wideFileName(path).c_str() : L".", 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return false;
    bool known = GetFileInformationByHandle(handle, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    CloseHandle(handle);
    return known;
}

}  // namespace

bool sameFolder(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION one, other;
    return a && b && folderIdentity(a, one) && folderIdentity(b, other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

std::string fullPath(const char* path) {
    if (!path) return std::string();
    // As long as the path is: the buffer is sized by a first call.
    std::wstring wide = *path ? wideName(path) : std::wstring(L".");
    DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return std::string();
    std::vector<wchar_t> full(n);
    DWORD m = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    // The first call counts the terminator and a successful second one does not, so m is below n
    // unless the path grew in between, as when the current folder changed.
    if (m == 0 || m >= n) return std::string();
    return nameOfWide(full.data());
}

std::string pathInUtf8(const std::string& path) {
    if (path.empty() || namesInUtf8()) return path;
    // The size is passed explicitly, so neither conversion counts or writes a terminator.
    int wide = MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    if (wide <= 0) return path;
    std::wstring text(static_cast<size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, path.data(), static_cast<int>(path.size()), &text[0], wide);
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return path;
    std::string utf8(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), wide, &utf8[0], bytes, nullptr, nullptr);
    return utf8;
}

namespace {

// The C library's streams are the limit on Windows, 512 at first. The newer
// C runtime allows 8192, the older msvcrt.dll 2048.
int streamsOnceRaised() {
    static const int limit = [] {
        if (_setmaxstdio(8192) == -1) _setmaxstdio(2048);
        return _getmaxstdio();
    }();
    return limit;
}

}  // namespace

void raiseOpenFileLimit() { streamsOnceRaised(); }

size_t filesThatMayOpen() {
    int limit = streamsOnceRaised();
    const int kOpenAtStart = 8;  // the standard streams and what the start-up holds
    // 8192 streams give 8184; a limit of 8 or less gives 0 instead of wrapping round in size_t.
    return limit > kOpenAtStart ? static_cast<size_t>(limit - kOpenAtStart) : 0;
}

bool seekFile(std::FILE* file, uint64_t at) { return _fseeki64(file, static_cast<long long>(at), SEEK_SET) == 0; }

std::FILE* openFile(const char* path, const char* mode) {
    if (!path || !*path || !mode) return nullptr;
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(wideFileName(path).c_str(), wideMode.c_str());
}

std::FILE* openMadeFile(const char* path) {
    if (!path || !*path) return nullptr;
    // FILE_FLAG_OPEN_REPARSE_POINT: a link put under the name since it was
    // made is opened itself, and refused, rather than followed.
    HANDLE handle = CreateFileW(wideFileName(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return nullptr;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) || (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        return nullptr;
    }
    // From here the descriptor owns the handle, and after _fdopen the stream owns the descriptor.
    // Each failure therefore closes only the outermost owner, as closing the handle too would
    // close it twice.
    int file = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (file < 0) {
        CloseHandle(handle);
        return nullptr;
    }
    std::FILE* stream = _fdopen(file, "wb");
    if (!stream) _close(file);
    return stream;
}
