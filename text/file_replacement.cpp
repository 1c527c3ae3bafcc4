#include "text/file_replacement.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>

#include "os/file_replacement_platform.h"
#include "os/file_system.h"
#include "text/text_file.h"

using namespace replacement;

namespace {

const char kMarker[] = ".lexorin-temp-";
// A file name longer than this (most file systems allow 255 bytes), or a path
// longer than the system opens, would not hold the marker after the target's
// name: the temporary name then drops the target's name.
const size_t kLongestName = 255;

// The names that an interruption removes: a list that only grows, its nodes
// reused, so that a signal handler may walk it while other threads change it
// and never meets freed memory.
struct LiveName {
    std::atomic<int> state{0};  // kFree, kFilling, kLive
    char* path = nullptr;
    size_t room = 0;
    LiveName* next = nullptr;
};
enum { kFree, kFilling, kLive };
std::atomic<LiveName*> g_liveNames{nullptr};
std::atomic<int> g_stepsUnderWay{0};  // InterruptionWaits
std::atomic<int> g_interrupted{0};

void removeLiveNames() {
    for (LiveName* name = g_liveNames.load(); name; name = name->next)
        if (name->state.load() == kLive) removeFile(name->path);
}

// An interruption lets a set that is being renamed finish, so that the
// folder holds whole sets only, and a temporary file that is being made be
// made and named, then removes every temporary file. No step begins after
// it (InterruptionWaits): the other threads go on until the process ends,
// and a file they made then would stay.
void whenInterrupted() {
    g_interrupted.store(1);
    while (g_stepsUnderWay.load() > 0) {
    }
    removeLiveNames();
}

}  // namespace

replacement::InterruptionWaits::InterruptionWaits() {
    // Counted before the flag is read: either the interruption sees this
    // step and waits for it, or this step sees the interruption and is not begun.
    g_stepsUnderWay.fetch_add(1);
    m_begun = g_interrupted.load() == 0;
    if (!m_begun) g_stepsUnderWay.fetch_sub(1);
}

replacement::InterruptionWaits::~InterruptionWaits() {
    if (m_begun) g_stepsUnderWay.fetch_sub(1);
}

std::string replacement::thisMachine() {
    static const std::string machine = [] {
        std::string kept;
        for (char c : machineName())
            if (((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_') &&
                kept.size() < 64)
                kept += c;
        return kept.empty() ? std::string("host") : kept;
    }();
    return machine;
}

void* replacement::keepLive(const std::string& path) {
    static std::atomic<bool> installed{false};
    if (!installed.exchange(true)) onInterruption(whenInterrupted);
    for (LiveName* name = g_liveNames.load(); name; name = name->next) {
        int expected = kFree;
        if (name->room > path.size() && name->state.compare_exchange_strong(expected, kFilling)) {
            std::memcpy(name->path, path.c_str(), path.size() + 1);
            name->state.store(kLive);
            return name;
        }
    }
    LiveName* name = new LiveName;
    name->room = path.size() + 1 > 256 ? path.size() + 1 : 256;
    name->path = static_cast<char*>(std::malloc(name->room));
    if (!name->path) std::abort();
    std::memcpy(name->path, path.c_str(), path.size() + 1);
    name->state.store(kLive);
    name->next = g_liveNames.load();
    while (!g_liveNames.compare_exchange_weak(name->next, name)) {
    }
    return name;
}

void replacement::letGo(void*& live) {
    if (live) static_cast<LiveName*>(live)->state.store(kFree);
    live = nullptr;
}

namespace {


std::string fileNameOf(const std::string& path) {
    std::string folder = folderOf(path);
    size_t start = folder.size();
    while (start < path.size() && (path[start] == '/' || path[start] == '\\')) ++start;
    return path.substr(start);
}

// NAME.lexorin-temp-PID-N-HOST
std::string temporaryName(const std::string& target) {
    static std::atomic<uint64_t> made{0};
    std::string mark = kMarker + std::to_string(thisProcess()) + "-" + std::to_string(++made) + "-" + thisMachine();
    std::string name = fileNameOf(target);
    size_t folder = target.size() - name.size();
    if (name.size() + mark.size() > kLongestName || folder + name.size() + mark.size() > kLongestPath)
        return mark.substr(1);
    return name + mark;
}

// Whether a name is a temporary one that an ended process of this machine left.
bool isStale(const std::string& name) {
    // The marker ends the target's name, or begins a name too long to hold it.
    const size_t markerLength = sizeof kMarker - 1;
    size_t at = name.rfind(kMarker);
    size_t start = at != std::string::npos ? at + markerLength
                   : name.compare(0, markerLength - 1, kMarker + 1) == 0 ? markerLength - 1
                                                                          : std::string::npos;
    if (start == std::string::npos) return false;
    const char* rest = name.c_str() + start;
    char* end;
    unsigned long long process = std::strtoull(rest, &end, 10);
    if (end == rest || *end != '-') return false;
    rest = end + 1;
    std::strtoull(rest, &end, 10);
    if (end == rest || *end != '-') return false;
    if (std::string(end + 1) != thisMachine()) return false;  // another machine's: it alone knows
    return process != thisProcess() && !processRunning(process);
}

// Once a folder, by the first writer into it; the others wait for it (a short
// wait on a flag: the program may be built without the thread library).
void removeStaleOnce(const std::string& folder) {
    static std::atomic_flag busy = ATOMIC_FLAG_INIT;
    static std::set<std::string> cleared;
    while (busy.test_and_set(std::memory_order_acquire)) {
    }
    if (cleared.insert(folder).second) removeStaleTemporaries(folder);
    busy.clear(std::memory_order_release);
}

}  // namespace

void removeStaleTemporaries(const std::string& folder) {
    for (const std::string& name : namesIn(folder))
        if (isStale(name)) removeFile(joined(folder, name).c_str());
}

FileReplacement::~FileReplacement() { discard(); }

bool FileReplacement::prepare(const std::string& target, PipeOrDevice pipes) {
    discard();
    m_target = target;
    m_direct = false;
    m_refusal = TargetRefusal::kNone;
    NameKind kind = kindOfName(target);
    if (kind == NameKind::kFolder) {
        m_refusal = TargetRefusal::kFolder;  // no file goes there
        return false;
    }
    bool stream = kind == NameKind::kStream || (kind == NameKind::kLink && linkReachesStream(target));
    if (stream && pipes == PipeOrDevice::kWrite) {
        m_direct = true;  // a pipe or a device: nothing there to keep
        m_path = target;
        return true;
    }
    if (kind == NameKind::kStream) {
        m_refusal = TargetRefusal::kPipeOrDevice;
        return false;
    }
    // A link, whatever it reaches, is replaced as a file would be: the
    // rename puts the new file under the link's own name.
    std::string folder = folderOf(target);
    removeStaleOnce(folder);
    for (int attempt = 0; attempt < 3; ++attempt) {
        InterruptionWaits making;
        if (!making.begun()) break;
        m_path = joined(folder, temporaryName(target));
        m_live = keepLive(m_path);
        if (createNew(m_path, kind == NameKind::kFile ? target : std::string())) return true;
        letGo(m_live);
    }
    m_path.clear();
    return false;
}

bool FileReplacement::putInPlace(bool durable) {
    FileReplacement* self = this;
    if (durable && m_live && !flushToDisk(m_path)) return false;
    if (!putInPlaceTogether(&self, 1)) return false;
    if (durable && !m_direct) flushFolder(folderOf(m_target));
    return true;
}

void FileReplacement::discard() {
    if (m_live) removeFile(m_path.c_str());
    letGo(m_live);
    m_path.clear();
    m_direct = false;
}

bool openPrepared(TextWriter& writer, const FileReplacement& file) {
    return file.direct() ? writer.open(file.path().c_str()) : writer.openMade(file.path().c_str());
}

bool putInPlaceTogether(FileReplacement* const* files, size_t count) {
    InterruptionWaits renaming;
    if (!renaming.begun()) return false;
    bool all = true;
    for (size_t k = 0; k < count; ++k) {
        FileReplacement& file = *files[k];
        if (file.m_direct || !file.m_live) continue;
        if (renameOver(file.m_path, file.m_target))
            letGo(file.m_live);
        else
            all = false;
    }
    return all;
}

std::FILE* openScratchFileBeside(const std::string& target) {
    std::string folder = folderOf(target);
    removeStaleOnce(folder);
    // Made and unnamed at once: an interruption waits until it has no name.
    InterruptionWaits making;
    return making.begun() ? openScratch(joined(folder, temporaryName(target))) : nullptr;
}
