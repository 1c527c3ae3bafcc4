/*
 * Runs a program in a forked child and watches it from the parent, and compares the contents of a
 * folder before and after. The child arranges its signals, descriptors, limits, directory and
 * user, then becomes the program through execv. The parent first takes what it wants from standard
 * output, if that is a pipe, then gathers standard error until it ends or time runs out, and
 * finally reaps the child to learn how it ended.
 */
#include "tests/e2e/guarded_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace fs = std::filesystem;

namespace {

// The child's only way to report a failed setup is its exit status, which runGuarded turns into
// setupFailed when an unprivileged run was asked for.
const int kCannotDropPrivileges = 126;

// Runs in the child after fork and never returns: it ends in execv or in _exit, which skips the
// exit handlers and unflushed stdio buffers copied from the test process.
[[noreturn]] void startChild(const std::vector<std::string>& args, const GuardOptions& options,
                             const std::string& program, int errorFd, int outputFd) {
    setsid();  // no controlling terminal: the overwrite question is answered Yes
    // The interruptions as a program started from a terminal has them: a
    // test runner may have ignored or held them, which the child would inherit.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::signal(signal, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, 0);
    dup2(outputFd >= 0 ? outputFd : devNull, 1);
    dup2(errorFd, 2);
    if (options.fileSizeLimit > 0) {
        rlimit limit = {static_cast<rlim_t>(options.fileSizeLimit),
                        static_cast<rlim_t>(options.fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(127);
    }
    // With a limit of 9 the usable descriptors are 0 to 8, so six are left beyond the standard
    // three. The pipe ends may be closed here because dup2 has already copied them to 1 and 2.
    if (options.openFileLimit > 0) {
        // Under a limit the program starts as from a shell, with its standard
        // three files only, so that what it may open does not depend on what
        // the test process happened to hold.
        for (int fd = 3; fd < 1024; ++fd) close(fd);
        rlimit limit = {static_cast<rlim_t>(options.openFileLimit), static_cast<rlim_t>(options.openFileLimit)};
        if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(127);
    }
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(127);
    // Comes after chdir, which thus still has the test's own rights, but before execv, so the new
    // user must be able to reach the program.
    if (options.unprivileged && !becomeUnprivileged()) _exit(kCannotDropPrivileges);
    std::vector<std::string> all = {program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of `all`, which must not grow from here on.
    for (std::string& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
}

}  // namespace

GuardedRun runGuarded(const std::vector<std::string>& args, const GuardOptions& options) {
    std::string program = options.program.empty() ? builtProgram() : options.program;
    int errorPipe[2];
    if (pipe(errorPipe) != 0) std::abort();
    auto start = std::chrono::steady_clock::now();
    auto deadline = start + std::chrono::seconds(options.timeLimitSeconds);
    int outputPipe[2] = {-1, -1};
    if (options.outputPipeBytes >= 0 && pipe(outputPipe) != 0) std::abort();
    pid_t child = fork();
    if (child < 0) std::abort();
    if (child == 0) {
        // If the child kept this reading end, its writes would not fail once the parent closes its
        // own.
        if (outputPipe[0] >= 0) close(outputPipe[0]);
        startChild(args, options, program, errorPipe[1], outputPipe[1]);
    }
    // While the parent held a writing end, read could never report the end of standard error.
    close(errorPipe[1]);

    GuardedRun run;
    if (outputPipe[0] >= 0) {
        // The reader takes what it wants and goes, while the program still writes.
        close(outputPipe[1]);
        long taken = 0;
        pollfd wait = {outputPipe[0], POLLIN, 0};
        while (taken < options.outputPipeBytes &&
               poll(&wait, 1, options.timeLimitSeconds * 1000) > 0) {
            char buffer[4096];
            // For 5000 bytes the reads ask for at most 4096, then 904; for 0 the loop never
            // starts.
            size_t want = std::min(sizeof buffer, static_cast<size_t>(options.outputPipeBytes - taken));
            ssize_t n = read(outputPipe[0], buffer, want);
            if (n <= 0) break;
            taken += n;
        }
        close(outputPipe[0]);
    }
    auto stopAt = start + std::chrono::milliseconds(options.stopAfterMilliseconds);
    // No signal to send counts as already sent, which leaves only the deadline to wait for.
    bool stopSent = options.stopSignal == 0;
    for (bool open = true; open;) {
        auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            run.timedOut = true;
            kill(child, SIGKILL);
            break;
        }
        if (!stopSent && now >= stopAt) {
            kill(child, options.stopSignal);
            stopSent = true;
        }
        // Sleeps until the next event: with a limit of 60 s and a stop at 200 ms, a pass at 50 ms
        // waits up to 150 ms.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            (stopSent ? deadline : std::min(deadline, stopAt)) - now);
        if (left.count() <= 0) continue;
        pollfd wait = {errorPipe[0], POLLIN, 0};
        int ready = poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        char buffer[4096];
        ssize_t n = read(errorPipe[0], buffer, sizeof buffer);
        if (n > 0)
            run.errors.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            open = false;
    }
    close(errorPipe[0]);
    int status = 0;
    // A killed child is reaped here too, so no zombie stays behind.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    // 127: the unprivileged user could not reach the program.
    run.setupFailed = options.unprivileged && (run.exitCode == kCannotDropPrivileges || run.exitCode == 127);
    return run;
}

Snapshot snapshot(const std::string& folder) {
    Snapshot entries;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (error) break;
        std::string name = fs::relative(it->path(), folder).string();
        // Asked before is_directory, which follows links and would take a link to a folder for a
        // folder.
        if (it->is_symlink())
            entries[name] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            entries[name] = "<dir>";
        else
            entries[name] = readBytes(it->path().string());
    }
    return entries;
}

// The first pass finds changed and vanished paths, the second those that appeared: {a:1, b:2}
// against {a:1, c:3} gives b and c.
std::set<std::string> changedEntries(const Snapshot& before, const Snapshot& after) {
    std::set<std::string> changed;
    for (const auto& entry : before) {
        auto now = after.find(entry.first);
        if (now == after.end() || now->second != entry.second) changed.insert(entry.first);
    }
    for (const auto& entry : after)
        if (!before.count(entry.first)) changed.insert(entry.first);
    return changed;
}
