/*
 * Counts processors from the affinity mask on Linux, else from those online, and answers 1 when
 * neither is known or threads are off.
 */
#include "os/processors.h"

#include <sched.h>
#include <unistd.h>

#include "os/threads.h"

unsigned usableProcessors() {
#if !LEXORIN_HAS_THREADS
    return 1;  // a program without threads grades on one processor
#else
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<unsigned>(online) : 1;
#endif
}
