// What FileReplacement asks of each system (file_replacement_posix.cpp,
// file_replacement_win32.cpp); the rest of it is the same on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace replacement {

// The longest path the system opens, in bytes of the program's names (which
// are at least as many as the system's own characters): Windows' MAX_PATH
// without its terminator, POSIX's PATH_MAX.
#ifdef _WIN32
const size_t kLongestPath = 259;
#else
const size_t kLongestPath = 4095;
#endif

// What stands under a name, the name itself asked: a symbolic link (on
// Windows a reparse point that is no folder) is not followed. kStream: a
// pipe, a device or a socket, nothing that can be replaced by a file.
enum class NameKind { kNothing, kFile, kLink, kFolder, kStream };
NameKind kindOfName(const std::string& path);
// Whether a link reaches a pipe or a device, as /dev/stdout does.
bool linkReachesStream(const std::string& path);
// Creates `path` empty; false when it exists (a link there included) or
// cannot be made. `like`, when not empty, is the regular file whose
// permissions the new file takes.
bool createNew(const std::string& path, const std::string& like);
// Whether the file's bytes reached the disk.
bool flushToDisk(const std::string& path);
// Puts `from` in the place of `to` in one step: at every moment `to` names
// the old file or the new one.
bool renameOver(const std::string& from, const std::string& to);
void removeFile(const char* path);  // safe in a signal handler on POSIX
std::string folderOf(const std::string& path);  // "" for the current folder
std::vector<std::string> namesIn(const std::string& folder);
std::string joined(const std::string& folder, const std::string& name);

uint64_t thisProcess();
bool processRunning(uint64_t process);

// A run's mark in a folder: a file that the run holds for as long as it has
// files in the folder, so that another run can tell whether they are a live
// run's. The system lets go of it when the process ends in any way, so that
// a process number that comes back (a container's program is number 1, Wine's
// first process 32) tells nothing. Takes the mark at `path`, making it where
// it is not there: false when another process holds it, or it cannot be made
// or held here (a file system without locks).
bool takeMark(const std::string& path, intptr_t& handle);
// Removes a mark taken and lets go of it.
void dropMark(const std::string& path, intptr_t handle);

// Ends the process at once, as kill -9 would: no file is closed or removed
// by the program.
[[noreturn]] void endAtOnce();
std::string machineName();  // as the system names it; empty when it cannot tell
std::string thisMachine();  // the name in letters, digits, "." and "_" only (file_replacement.cpp)

// Calls `interrupted` on SIGINT, SIGTERM, SIGHUP (or the console's Ctrl-C,
// Ctrl-Break and close) before the process ends as it would have; a signal
// that was ignored stays ignored.
void onInterruption(void (*interrupted)());

// In the calling thread, for as long as it lives: no interruption is handled
// here, so that one that comes meanwhile is handled by a thread that may wait.
class InterruptionsHeld {
public:
    InterruptionsHeld();
    ~InterruptionsHeld();
private:
    unsigned char m_saved[128];
};

// A step that makes a name an interruption must remove (a temporary file, a
// lock) or moves files (a set put in place): an interruption waits until
// every such step is over, and once one has come no step begins (begun()
// is false then), so that nothing is made after the names were removed.
class InterruptionWaits {
public:
    InterruptionWaits();
    ~InterruptionWaits();
    InterruptionWaits(const InterruptionWaits&) = delete;
    InterruptionWaits& operator=(const InterruptionWaits&) = delete;
    bool begun() const { return m_begun; }
private:
    InterruptionsHeld m_held;  // the interruption is not handled on this thread meanwhile
    bool m_begun;
};

// A file opened for reading and writing that goes when it is closed and
// leaves nothing behind when the process ends in any way.
std::FILE* openScratch(const std::string& path);
// After a rename: the folder's entry reaches the disk too.
void flushFolder(const std::string& folder);

// A name that an interruption removes until it is let go (file_replacement.cpp).
void* keepLive(const std::string& path);
void letGo(void*& live);

}  // namespace replacement
