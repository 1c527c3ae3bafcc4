// Running the built program on hostile files: with a time limit, so that a hang
// fails the test instead of stalling it; optionally as an unprivileged user, so
// that file permissions hold even when the tests run as root; and a snapshot
// of a folder, to show which files a run changed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

struct GuardedRun {
    int exitCode = -1;     // -1: it did not exit normally
    int signal = 0;        // the signal that ended it, if one did
    bool timedOut = false; // it was stopped at the time limit
    bool setupFailed = false;  // it could not be started as asked (no right to change user)
    std::string errors;    // standard error
    double seconds = 0;    // wall time
};

struct GuardOptions {
    std::string program;          // default: the built program
    bool unprivileged = false;    // as user and group 65534 when the tests run as root
    std::string directory;        // working directory; default: unchanged
    int timeLimitSeconds = 60;
    long fileSizeLimit = 0;       // bytes a file may grow to, as `ulimit -f` sets; 0: none
    long openFileLimit = 0;       // files it may hold open, as `ulimit -n` sets (soft and hard), starting
                                  // with its standard three only; 0: as now
    int stopSignal = 0;           // sent once stopAfterMilliseconds have passed (as a user's Ctrl-C
    int stopAfterMilliseconds = 0;  // or kill would), when the program still runs
    long outputPipeBytes = -1;    // >= 0: standard output is a pipe, closed by its reader
                                  // after this many bytes (as `| head -c N`)
};

// Runs the program with these arguments after its own path, with no terminal
// and no standard input, as under CI.
GuardedRun runGuarded(const std::vector<std::string>& args, const GuardOptions& options = GuardOptions());

// Every file below a folder, by relative path: its bytes, or for a symbolic
// link "-> target". Folders count as entries with the text "<dir>".
typedef std::map<std::string, std::string> Snapshot;
Snapshot snapshot(const std::string& folder);

// The relative paths whose entry differs between two snapshots, appeared or vanished.
std::set<std::string> changedEntries(const Snapshot& before, const Snapshot& after);
