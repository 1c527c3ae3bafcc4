/*
 * Passes hints about memory to the kernel and glibc, ignoring their results.
 */
#include "os/memory.h"

#include <cstdint>
#include <cstdlib>  // tells __GLIBC__

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void giveBackPages(void* at, size_t bytes) {
#if defined(__linux__)
    static const uintptr_t kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Rounded inwards, since MADV_DONTNEED would also wipe neighbours' bytes: with pages of 4096,
    // 5000 to 13000 becomes 8192 to 12288.
    uintptr_t from = (reinterpret_cast<uintptr_t>(at) + kPage - 1) & ~(kPage - 1);
    uintptr_t to = (reinterpret_cast<uintptr_t>(at) + bytes) & ~(kPage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
#else
    (void)at;
    (void)bytes;
#endif
}

void takeLargeBlocksFromSystem(size_t bytes) {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
#else
    (void)bytes;
#endif
}
