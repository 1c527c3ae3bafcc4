// The processors the process may use, as every pool of threads asks them: a
// process held to fewer processors than the machine has gets that many.
#include "os/processors.h"

#include <gtest/gtest.h>

#include "grading/parallel_pass.h"
#include "os/threads.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sched.h>
#endif

namespace {

#if !LEXORIN_HAS_THREADS

TEST(UsableProcessors, AreOneWithoutThreads) {
    EXPECT_EQ(usableProcessors(), 1u);
    EXPECT_EQ(ParallelPass::helpersOfMachine(), 0u);
}

#elif defined(_WIN32)

TEST(UsableProcessors, FollowTheProcessAffinityMask) {
    DWORD_PTR process = 0, system = 0;
    ASSERT_TRUE(GetProcessAffinityMask(GetCurrentProcess(), &process, &system));
    DWORD_PTR lowest = process & (~process + 1);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), lowest));
    EXPECT_EQ(usableProcessors(), 1u);
    EXPECT_EQ(ParallelPass::helpersOfMachine(), 0u);
    ASSERT_TRUE(SetProcessAffinityMask(GetCurrentProcess(), process));
}

#elif defined(__linux__)

// The calling thread's mask is the one a program started from it inherits,
// and the one sched_getaffinity(0) reads.
TEST(UsableProcessors, FollowTheAffinityMask) {
    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    unsigned allowed = static_cast<unsigned>(CPU_COUNT(&all));
    EXPECT_EQ(usableProcessors(), allowed);
    for (unsigned wanted : {1u, 2u, 7u, 8u}) {
        if (wanted > allowed) continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        unsigned taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < wanted; ++cpu)
            if (CPU_ISSET(cpu, &all)) CPU_SET(cpu, &some), ++taken;
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(usableProcessors(), wanted);
        EXPECT_EQ(ParallelPass::helpersOfMachine(), wanted == 1 ? 0u : std::min(wanted, ParallelPass::kMostHelpers));
        ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
    }
}

#endif

}  // namespace
