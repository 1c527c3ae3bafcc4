// Runs the built program as a user would, and collects what it showed.
#pragma once

#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1;      // -1: it did not end normally
    std::string errors;     // what it wrote to standard error
    std::string output;     // what it wrote to standard output, when it had no terminal
    std::string terminal;   // what it wrote to its terminal, when it had one
};

struct RunOptions {
    std::string program;            // default: the built program
    std::string argv0;              // default: the program's path
    std::string directory;          // working directory; default: unchanged
    std::string pathVariable;       // PATH; default: unchanged
    bool withTerminal = false;      // run on a pseudo-terminal...
    std::string typed;              // ...and type this on it,
    bool hangUp = false;            // ...or hang it up instead, as a dropped ssh session
                                    // does, with the hang-up signal ignored as under nohup
    bool unprivileged = false;      // as user and group 65534 when the tests run as root
    bool errorsOnTerminal = false;  // with a terminal: standard error goes to it too
};

// The built program and a copy of it with the shipped word lists beside it.
std::string builtProgram();
// Copies the built program into `directory` with the given word lists (empty
// text: leave that list out) and gives the copy's path.
std::string installProgram(const std::string& directory, const std::string* level4List,
                           const std::string* level6List);

// In a child about to start the program: takes user and group 65534 when the
// tests run as root; false when that is not allowed.
bool becomeUnprivileged();

// Runs the program with these arguments after argv[0]. Without a terminal the
// child has no controlling terminal at all, as under CI. Exit code 126: it
// could not become the unprivileged user.
ProgramRun runProgram(const std::vector<std::string>& args, const RunOptions& options = RunOptions());

// The shipped word list's bytes.
std::string shippedList(const char* name);
