// A program held to one processor (`taskset -c 0 lexorin ...`) runs on one
// thread: no helpers for a long text, no threads to sort its words, one
// worker for many texts. Counted from outside while it runs.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/program_run.h"
#include "tests/test_files.h"

namespace {

// The most threads the program had at once, sampled until it ended, run with
// `args` on the first processor this test may use alone.
int mostThreadsOnOneProcessor(const std::vector<std::string>& args, int& exitCode) {
    cpu_set_t all;
    if (sched_getaffinity(0, sizeof all, &all) != 0) return -1;
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &one);
            break;
        }
    }
    std::string program = builtProgram();
    pid_t child = fork();
    if (child == 0) {
        sched_setaffinity(0, sizeof one, &one);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    int most = 0;
    int status = 0;
    for (;;) {
        std::ifstream statusFile("/proc/" + std::to_string(child) + "/status");
        std::string line;
        while (std::getline(statusFile, line))
            if (line.rfind("Threads:", 0) == 0) most = std::max(most, std::stoi(line.substr(8)));
        if (waitpid(child, &status, WNOHANG) == child) break;
        usleep(100);
    }
    exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return most;
}

TEST(OneProcessor, TheProgramRunsOnOneThreadAndOneWorker) {
    ScratchDir dir;
    // Long enough that the helpers of a long text would start at its first
    // blocks, and varied enough that its words take a while to sort.
    std::string text;
    for (int i = 0; text.size() < (32u << 20); ++i)
        text += "Reading abandoned books qwerty" + std::to_string(i % 50000) + " and more words\n";
    writeBytes(dir.file("in.txt"), text);
    int exitCode = -1;
    int threads = mostThreadsOnOneProcessor({dir.file("in.txt"), dir.file("l4.txt"), dir.file("l6.txt"),
                                             dir.file("other.txt"), dir.file("page.htm")},
                                            exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(threads, 1);

    std::vector<std::string> many = {"--report", dir.file("r.json"), "--out", dir.file("out")};
    for (int i = 0; i < 8; ++i) {
        std::string name = dir.file("t" + std::to_string(i) + ".txt");
        writeBytes(name, text.substr(0, 4u << 20));
        many.push_back(name);
    }
    threads = mostThreadsOnOneProcessor(many, exitCode);
    EXPECT_EQ(exitCode, 0);
    EXPECT_LE(threads, 2);  // the program's own thread and one worker
    EXPECT_GE(threads, 1);
}

}  // namespace
