/*
 * Starts the program in a forked child, on a pseudo-terminal or on plain pipes, and gathers its
 * exit code and what it writes. runProgram prepares the descriptors, and in the child execChild
 * applies the options and replaces the process. The parent answers a question on the terminal if
 * there is one, reads each stream to its end with drain, and only then reaps the child.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "tests/test_files.h"

std::string builtProgram() { return LEXORIN_PROGRAM; }

std::string shippedList(const char* name) { return readBytes(sourcePath(std::string("data/") + name)); }

// A null pointer leaves that list out, and the ladder is linked only when both pointers are given.
std::string installProgram(const std::string& directory, const std::string* level4List,
                           const std::string* level6List) {
    std::string copy = directory + "/lexorin";
    writeBytes(copy, readBytes(builtProgram()));
    // writeBytes is given only the bytes, so the execute permission is set here, for other users
    // too, since the copy may run as kNobody.
    chmod(copy.c_str(), 0755);
    if (level4List) writeBytes(directory + "/Grade_4.txt", *level4List);
    if (level6List) writeBytes(directory + "/Grade_6.txt", *level6List);
    // With its lists the program is installed with the exam ladder, as it
    // ships (the report modes read it); a link, as the file is large.
    if (level4List && level6List) symlink(sourcePath("data/ladder.txt").c_str(), (directory + "/ladder.txt").c_str());
    return copy;
}

namespace {

// Reads until end of file or an error other than EINTR. On Linux a terminal's master side fails
// with EIO once the child's side is closed, which ends the loop just as well.
void drain(int fd, std::string& into) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return;
    }
}

const int kNobody = 65534;

[[noreturn]] void execChild(const std::vector<std::string>& args, const RunOptions& options,
                            const std::string& program) {
    if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) _exit(127);
    if (!options.pathVariable.empty()) setenv("PATH", options.pathVariable.c_str(), 1);
    // An ignored signal stays ignored across exec, so the program starts with it.
    if (options.hangUp) signal(SIGHUP, SIG_IGN);
    if (options.unprivileged && !becomeUnprivileged()) _exit(126);
    std::vector<std::string> all;
    all.push_back(options.argv0.empty() ? program : options.argv0);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not change from here until exec.
    for (std::string& a : all) argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // A bare argv0 such as "lexorin" is looked up in PATH, and `program` is not used; one such as
    // "./lexorin" is only the name shown to `program`.
    if (options.argv0.empty() || options.argv0.find('/') != std::string::npos)
        execv(program.c_str(), argv.data());
    else
        execvp(options.argv0.c_str(), argv.data());
    _exit(127);
}

}  // namespace

bool becomeUnprivileged() {
    if (geteuid() != 0) return true;
    gid_t group = kNobody;
    // The user comes last: once it is given up, the process may no longer change its groups.
    return setgroups(1, &group) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

ProgramRun runProgram(const std::vector<std::string>& args, const RunOptions& options) {
    std::string program = options.program.empty() ? builtProgram() : options.program;
    int errorPipe[2];
    int outputPipe[2];
    if (pipe(errorPipe) != 0 || pipe(outputPipe) != 0) std::abort();
    ProgramRun run;
    pid_t child;
    int master = -1;
    if (options.withTerminal) {
        child = forkpty(&master, nullptr, nullptr, nullptr);
    } else {
        child = fork();
    }
    if (child < 0) std::abort();
    if (child == 0) {
        if (!options.withTerminal) {
            setsid();  // no controlling terminal: /dev/tty cannot be opened
            int devNull = open("/dev/null", O_RDWR);
            dup2(devNull, 0);
            dup2(outputPipe[1], 1);
        }
        if (!(options.withTerminal && options.errorsOnTerminal)) dup2(errorPipe[1], 2);
        close(errorPipe[0]);
        close(errorPipe[1]);
        close(outputPipe[0]);
        close(outputPipe[1]);
        execChild(args, options, program);
    }
    // While the parent held these write ends, drain would never see end of file.
    close(errorPipe[1]);
    close(outputPipe[1]);
    if (master >= 0) {
        // Answer once the question has appeared, as a person would.
        std::string shown;
        pollfd wait = {master, POLLIN, 0};
        // The whole of `shown` is searched, as the mark's bytes may be split between two reads.
        // Ten seconds of silence also end the wait, and the answer is then typed anyway.
        while (shown.find("？") == std::string::npos && poll(&wait, 1, 10000) > 0) {
            char buffer[512];
            ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            shown.append(buffer, static_cast<size_t>(n));
        }
        if (options.hangUp) {
            close(master);
            // With -1 the later drain is skipped, so run.terminal keeps just what came before the
            // hang-up.
            master = -1;
        } else if (!options.typed.empty() &&
                   write(master, options.typed.data(), options.typed.size()) < 0) {
            std::abort();
        }
        run.terminal = shown;
    }
    // What the program shows is short: one pipe after the other cannot fill up.
    drain(errorPipe[0], run.errors);
    close(errorPipe[0]);
    drain(outputPipe[0], run.output);
    close(outputPipe[0]);
    if (master >= 0) {
        drain(master, run.terminal);
        close(master);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    return run;
}
