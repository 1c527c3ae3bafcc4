#include "os/processors.h"

#include <windows.h>

#include "os/threads.h"

unsigned usableProcessors() {
#if !LEXORIN_HAS_THREADS
    return 1;  // a program without threads grades on one processor
#else
    // The process's mask covers the processors of its group, which is all of
    // them on machines of up to 64.
    DWORD_PTR process = 0, system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process) {
        unsigned count = 0;
        for (; process; process &= process - 1) ++count;
        return count;
    }
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors ? info.dwNumberOfProcessors : 1;
#endif
}
