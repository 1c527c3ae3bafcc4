#include "app/posix/posix_arguments.h"
#include "app/startup.h"

int main(int argc, char** argv) {
    setPosixArguments(argc, argv);
    return runProgram(nullptr);
}
