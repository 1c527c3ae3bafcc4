// The POSIX entry point hands its argument vector to the platform here.
#pragma once

void setPosixArguments(int argc, char** argv);
