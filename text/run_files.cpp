#include "text/run_files.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <vector>

#include "os/file_replacement_platform.h"
#include "text/file_replacement.h"
#include "text/set_record.h"

using namespace replacement;

namespace {

const char kTemporary[] = ".lexorin-temp-";
const char kSet[] = ".lexorin-set-";
const char kMark[] = ".lexorin-run-";
// A file name longer than this (most file systems allow 255 bytes), or a path
// longer than the system opens, would not hold the marker after the target's
// name: the temporary name then drops the target's name.
const size_t kLongestName = 255;

uint64_t mixed(uint64_t x) {  // splitmix64's finish
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string markPath(const std::string& folder, const std::string& run) {
    return joined(folder, kMark + run + "-" + thisMachine());
}

// The run's marks, a folder each, and how many of its files each holds.
struct FolderMark {
    std::string folder;
    std::string path;
    intptr_t handle = -1;
    void* live = nullptr;  // removed by an interruption, as the other files are
    size_t users = 0;
    bool held = false;
};

// The list is changed under a short wait on a flag (the program may be built
// without the thread library), with no interruption handled on the thread
// meanwhile: the handler waits for steps that may wait for the flag.
class MarksTaken {
public:
    MarksTaken() {
        while (busy().test_and_set(std::memory_order_acquire)) {
        }
    }
    ~MarksTaken() { busy().clear(std::memory_order_release); }
    FolderMark* find(const std::string& folder, bool add) {
        static std::vector<FolderMark>* marks = new std::vector<FolderMark>;  // never destroyed: used to the end
        for (FolderMark& mark : *marks)
            if (mark.folder == folder) return &mark;
        if (!add) return nullptr;
        marks->push_back(FolderMark());
        marks->back().folder = folder;
        marks->back().path = markPath(folder, runfiles::runToken());
        return &marks->back();
    }

private:
    static std::atomic_flag& busy() {
        static std::atomic_flag flag = ATOMIC_FLAG_INIT;
        return flag;
    }
    InterruptionsHeld m_held;
};

// A leftover's kind and its run, from its name: RUN-N-HOST after the marker
// (RUN-HOST for a mark), HOST this machine's.
struct Leftover {
    std::string name;
    char kind;  // 't' temporary file, 's' set record, 'm' mark
    std::string run;
};

bool isRun(const std::string& run) {
    if (run.empty()) return false;
    bool token = run[0] == 'r';
    for (size_t k = token ? 1 : 0; k < run.size(); ++k) {
        char c = run[k];
        if (!((c >= '0' && c <= '9') || (token && c >= 'a' && c <= 'f'))) return false;
    }
    return !token || run.size() > 1;
}

bool readLeftover(const std::string& name, Leftover& leftover) {
    const size_t setLength = sizeof kSet - 1, markLength = sizeof kMark - 1, temporaryLength = sizeof kTemporary - 1;
    size_t start;
    if (name.compare(0, setLength, kSet) == 0) {
        leftover.kind = 's';
        start = setLength;
    } else if (name.compare(0, markLength, kMark) == 0) {
        leftover.kind = 'm';
        start = markLength;
    } else {
        // The marker ends the target's name, or begins a name too long to hold it.
        size_t at = name.rfind(kTemporary);
        start = at != std::string::npos ? at + temporaryLength
                : name.compare(0, temporaryLength - 1, kTemporary + 1) == 0 ? temporaryLength - 1
                                                                            : std::string::npos;
        if (start == std::string::npos) return false;
        leftover.kind = 't';
    }
    size_t dash = name.find('-', start);
    if (dash == std::string::npos) return false;
    leftover.run = name.substr(start, dash - start);
    if (!isRun(leftover.run)) return false;
    size_t host = dash + 1;
    if (leftover.kind != 'm') {
        size_t number = host;
        while (host < name.size() && name[host] >= '0' && name[host] <= '9') ++host;
        if (host == number || host == name.size() || name[host] != '-') return false;
        ++host;
    }
    leftover.name = name;
    return name.compare(host, std::string::npos, thisMachine()) == 0;  // another machine's: it alone knows
}

// What one ended run left: its sets finished first, then its files removed,
// while its mark is held here (which shows that it has ended). A run whose
// mark cannot be taken is alive, or cannot be told: its files stay.
void clearRun(const std::string& folder, const std::string& run, const std::vector<Leftover>& files) {
    std::string mark = markPath(folder, run);
    intptr_t handle;
    if (!takeMark(mark, handle)) return;
    bool finished = true;
    for (const Leftover& file : files)
        if (file.kind == 's') finished = finishSet(folder, file.name, run) && finished;
    // A record that could not be read keeps the files its set still needs.
    if (finished)
        for (const Leftover& file : files)
            if (file.kind == 't') removeFile(joined(folder, file.name).c_str());
    dropMark(mark, handle);
}

}  // namespace

namespace runfiles {

const std::string& runToken() {
    static const std::string token = [] {
        uint64_t seed = mixed(thisProcess());
        seed = mixed(seed ^ static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        seed = mixed(seed ^ static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        int local = 0;
        seed = mixed(seed ^ static_cast<uint64_t>(reinterpret_cast<uintptr_t>(&local)));
        try {
            std::random_device device;
            seed = mixed(seed ^ device() ^ (static_cast<uint64_t>(device()) << 32));
        } catch (...) {
            // The clocks and the process number alone then.
        }
        char text[20];
        std::snprintf(text, sizeof text, "r%016llx", static_cast<unsigned long long>(seed));
        return std::string(text);
    }();
    return token;
}

bool enterFolder(const std::string& folder) {
    MarksTaken marks;
    FolderMark& mark = *marks.find(folder, true);
    if (mark.users++ == 0) {
        mark.held = takeMark(mark.path, mark.handle);
        if (mark.held) mark.live = keepLive(mark.path);
    }
    return mark.held;
}

void leaveFolder(const std::string& folder) {
    MarksTaken marks;
    FolderMark* mark = marks.find(folder, false);
    if (!mark || mark->users == 0 || --mark->users > 0 || !mark->held) return;
    letGo(mark->live);
    dropMark(mark->path, mark->handle);
    mark->held = false;
}

std::string fileNameOf(const std::string& path) {
    std::string folder = folderOf(path);
    size_t start = folder.size();
    while (start < path.size() && (path[start] == '/' || path[start] == '\\')) ++start;
    return path.substr(start);
}

std::string temporaryName(const std::string& target, bool marked) {
    static std::atomic<uint64_t> made{0};
    std::string run = marked ? runToken() : std::to_string(thisProcess());
    std::string mark = kTemporary + run + "-" + std::to_string(++made) + "-" + thisMachine();
    std::string name = fileNameOf(target);
    size_t folder = target.size() - name.size();
    if (name.size() + mark.size() > kLongestName || folder + name.size() + mark.size() > kLongestPath)
        return mark.substr(1);
    return name + mark;
}

std::string setRecordPath(const std::string& folder) {
    static std::atomic<uint64_t> made{0};
    return joined(folder, kSet + runToken() + "-" + std::to_string(++made) + "-" + thisMachine());
}

}  // namespace runfiles

void removeStaleTemporaries(const std::string& folder) {
    std::map<std::string, std::vector<Leftover>> runs;
    for (const std::string& name : namesIn(folder)) {
        Leftover leftover;
        if (!readLeftover(name, leftover) || leftover.run == runfiles::runToken()) continue;
        if (leftover.run[0] != 'r') {
            // Named by its process, which is all there is to tell it by.
            uint64_t process = std::strtoull(leftover.run.c_str(), nullptr, 10);
            if (leftover.kind == 't' && process != thisProcess() && !processRunning(process))
                removeFile(joined(folder, name).c_str());
            continue;
        }
        runs[leftover.run].push_back(leftover);
    }
    for (const auto& run : runs) clearRun(folder, run.first, run.second);
}
