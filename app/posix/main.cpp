#include <csignal>

#include "app/posix/posix_arguments.h"
#include "app/startup.h"
#include "os/file_system.h"

int main(int argc, char** argv) {
    // A write that fails must end as every failed write does, with its message
    // and result 3, not kill the program: an output that is a pipe closed
    // early (SIGPIPE), or one that meets the file-size limit (SIGXFSZ), then
    // fails its write with an error, and the other outputs are still written.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
    // A run over many texts holds a few files a text: as many as the system
    // allows this process, not only as many as the shell's default.
    raiseOpenFileLimit();
    setPosixArguments(argc, argv);
    return runProgram(nullptr);
}
