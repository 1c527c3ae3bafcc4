#include "text/file_replacement.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "os/file_replacement_platform.h"
#include "os/file_system.h"
#include "text/run_files.h"
#include "text/set_record.h"
#include "text/text_file.h"

using namespace replacement;
using namespace runfiles;

namespace {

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

// For the tests of a run stopped between two renames: with
// LEXORIN_TEST_STOP_AT_RENAME=K in its environment the process ends at once
// (as kill -9 would end it) before the K-th file of a set that it renames.
void stopHereWhenTestAsks() {
    static const long stopAt = [] {
        const char* asked = std::getenv("LEXORIN_TEST_STOP_AT_RENAME");
        return asked ? std::strtol(asked, nullptr, 10) : 0L;
    }();
    static std::atomic<long> renamed{0};
    if (stopAt > 0 && ++renamed == stopAt) endAtOnce();
}

}  // namespace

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
    m_folder = folderOf(target);
    removeStaleOnce(m_folder);
    for (int attempt = 0; attempt < 3; ++attempt) {
        InterruptionWaits making;
        if (!making.begun()) break;
        // The run's mark in the folder is held before its file is there.
        m_marked = enterFolder(m_folder);
        m_path = joined(m_folder, temporaryName(target, m_marked));
        m_live = keepLive(m_path);
        if (createNew(m_path, kind == NameKind::kFile ? target : std::string())) return true;
        letGo(m_live);
        leaveFolder(m_folder);
    }
    m_path.clear();
    return false;
}

bool FileReplacement::putInPlace(bool durable) {
    FileReplacement* self = this;
    if (durable && m_live && !flushToDisk(m_path)) return false;
    if (!putInPlaceTogether(&self, 1)) return false;
    if (durable && !m_direct) flushFolder(m_folder);
    return true;
}

void FileReplacement::discard() {
    if (m_live) {
        removeFile(m_path.c_str());
        letGo(m_live);
        leaveFolder(m_folder);
    }
    m_path.clear();
    m_direct = false;
}

bool openPrepared(TextWriter& writer, const FileReplacement& file) {
    return file.direct() ? writer.open(file.path().c_str()) : writer.openMade(file.path().c_str());
}

namespace {

// The record of the set about to be renamed, when it is more than one file in
// one folder with the run's mark held there. Gives false when it is wanted
// but cannot be written: the set is then not begun.
bool recordSet(FileReplacement* const* moving, size_t count, std::string& record) {
    record.clear();
    if (count < 2) return true;
    const std::string& folder = moving[0]->folder();
    std::vector<SetEntry> entries;
    for (size_t k = 0; k < count; ++k) {
        const FileReplacement& file = *moving[k];
        // A set over several folders, or one named by the process number
        // (no mark could be held), is renamed as it is, without a record.
        if (file.folder() != folder || !file.marked()) return true;
        SetEntry entry;
        entry.temporary = fileNameOf(file.path());
        entry.target = fileNameOf(file.target());
        if (!identifyPath(file.path().c_str(), entry.identity)) return false;
        entries.push_back(entry);
    }
    // The record holds the mark on its own, until it is removed after the last rename.
    enterFolder(folder);
    record = setRecordPath(folder);
    if (writeSetRecord(record, entries)) return true;
    record.clear();
    leaveFolder(folder);
    return false;
}

}  // namespace

bool putInPlaceTogether(FileReplacement* const* files, size_t count) {
    InterruptionWaits renaming;
    if (!renaming.begun()) return false;
    std::vector<FileReplacement*> moving;
    for (size_t k = 0; k < count; ++k)
        if (!files[k]->m_direct && files[k]->m_live) moving.push_back(files[k]);
    std::string record;
    if (!recordSet(moving.data(), moving.size(), record)) return false;
    bool all = true;
    for (FileReplacement* file : moving) {
        stopHereWhenTestAsks();
        if (renameOver(file->m_path, file->m_target)) {
            letGo(file->m_live);
            leaveFolder(file->m_folder);
        } else {
            all = false;
        }
    }
    if (!record.empty()) {
        removeFile(record.c_str());
        leaveFolder(moving[0]->m_folder);
    }
    return all;
}

// Named as the folder of a file in it is (folderOf), so that "DIR/" and
// "DIR" hold one mark.
FolderInUse::FolderInUse(const std::string& folder) : m_folder(folderOf(joined(folder, "x"))) {
    // What ended runs left goes first, as before any file made there.
    removeStaleOnce(m_folder);
    InterruptionWaits making;
    m_entered = making.begun();
    if (m_entered) enterFolder(m_folder);
}

FolderInUse::~FolderInUse() {
    if (m_entered) leaveFolder(m_folder);
}

std::FILE* openScratchFileBeside(const std::string& target) {
    std::string folder = folderOf(target);
    removeStaleOnce(folder);
    // Made and unnamed at once: an interruption waits until it has no name.
    InterruptionWaits making;
    if (!making.begun()) return nullptr;
    bool marked = enterFolder(folder);
    std::FILE* scratch = openScratch(joined(folder, temporaryName(target, marked)));
    leaveFolder(folder);
    return scratch;
}
