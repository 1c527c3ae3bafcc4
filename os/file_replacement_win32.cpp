#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cstring>

#include "os/file_replacement_platform.h"
#include "os/system_names.h"

namespace replacement {

namespace {

// CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, CONIN$ and CONOUT$ name
// devices in every folder, with any extension and trailing spaces; and a name
// that begins with \\.\ is a device or a pipe by its system name.
bool isDeviceName(const std::string& path) {
    if (path.compare(0, 4, "\\\\.\\") == 0) return true;
    size_t start = path.find_last_of("\\/:");
    std::string name = path.substr(start == std::string::npos ? 0 : start + 1);
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (name == "CON" || name == "PRN" || name == "AUX" || name == "NUL" || name == "CONIN$" || name == "CONOUT$")
        return true;
    return name.size() == 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "LPT") == 0) &&
           name[3] >= '1' && name[3] <= '9';
}

}  // namespace

// The attributes of a reparse point are its own: a symbolic link is not
// followed. A reparse point that is a folder (a junction, a link to a folder)
// takes no file under its name and counts as a folder.
NameKind kindOfName(const std::string& path) {
    if (isDeviceName(path)) return NameKind::kStream;
    DWORD attributes = GetFileAttributesW(wideFileName(path.c_str()).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return NameKind::kNothing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return NameKind::kFolder;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return NameKind::kLink;
    return NameKind::kFile;
}

// A link on Windows is replaced, whatever it reaches: asking would open it,
// and opening a pipe takes one of its instances.
bool linkReachesStream(const std::string&) { return false; }

bool createNew(const std::string& path, const std::string&) {
    HANDLE file = CreateFileW(wideFileName(path.c_str()).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    return CloseHandle(file) != 0;
}

bool flushToDisk(const std::string& path) {
    HANDLE file = CreateFileW(wideFileName(path.c_str()).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool flushed = FlushFileBuffers(file) != 0;
    return CloseHandle(file) != 0 && flushed;
}

void flushFolder(const std::string&) {}  // MoveFileEx writes the rename through

bool renameOver(const std::string& from, const std::string& to) {
    return MoveFileExW(wideFileName(from.c_str()).c_str(), wideFileName(to.c_str()).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// Called by the console's handler too: the conversion allocates, which is
// safe there (the handler is a thread of its own, not a signal).
void removeFile(const char* path) { DeleteFileW(wideFileName(path).c_str()); }

std::string folderOf(const std::string& path) {
    size_t end = path.find_last_of("\\/:");
    if (end == std::string::npos) return std::string();
    // "C:" and "C:\" name the drive's current folder and its root.
    if (path[end] == ':') return path.substr(0, end + 1);
    if (end == 0 || (end == 2 && path[1] == ':')) return path.substr(0, end + 1);
    return path.substr(0, end);
}

std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    char last = folder.back();
    return last == '\\' || last == '/' || last == ':' ? folder + name : folder + "\\" + name;
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE listing = FindFirstFileW(wideFileName(joined(folder.empty() ? "." : folder, "*").c_str()).c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return names;
    do names.push_back(nameOfWide(found.cFileName));
    while (FindNextFileW(listing, &found));
    FindClose(listing);
    return names;
}

uint64_t thisProcess() { return GetCurrentProcessId(); }

bool processRunning(uint64_t process) {
    if (process == 0 || process > 0xFFFFFFFFu) return false;
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (!handle) return GetLastError() == ERROR_ACCESS_DENIED;  // there, but not ours to ask
    bool running = WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
    CloseHandle(handle);
    return running;
}

// Shared with no one, and deleted by the system when its handle closes, however
// the process ends: a mark that is there is held.
bool takeMark(const std::string& path, intptr_t& handle) {
    HANDLE file = CreateFileW(wideName(path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    handle = reinterpret_cast<intptr_t>(file);
    return true;
}

void dropMark(const std::string&, intptr_t handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

void endAtOnce() {
    TerminateProcess(GetCurrentProcess(), 137);
    ExitProcess(137);  // not reached
}

std::string machineName() {
    char name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof name;
    return GetComputerNameA(name, &size) ? std::string(name) : std::string();
}

namespace {

void (*g_interrupted)() = nullptr;

// The console calls this on a thread of its own; returning FALSE hands the
// event on to the default handler, which ends the process.
BOOL WINAPI handleConsoleEvent(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) g_interrupted();
    return FALSE;
}

}  // namespace

void onInterruption(void (*interrupted)()) {
    g_interrupted = interrupted;
    SetConsoleCtrlHandler(handleConsoleEvent, TRUE);
}

// The console's handler runs on a thread of its own, never on one that is
// renaming: nothing to hold.
InterruptionsHeld::InterruptionsHeld() {}
InterruptionsHeld::~InterruptionsHeld() {}

std::FILE* openScratch(const std::string& path) {
    // _O_TEMPORARY: the system deletes the file when its last handle closes,
    // whichever way the process ends.
    int file = _wopen(wideFileName(path.c_str()).c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_TEMPORARY,
                      _S_IREAD | _S_IWRITE);
    if (file < 0) return nullptr;
    std::FILE* stream = _fdopen(file, "w+b");
    if (!stream) _close(file);
    return stream;
}

}  // namespace replacement
