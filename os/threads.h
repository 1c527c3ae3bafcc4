// Whether the program has threads: the C++ library offers std::thread and the
// build wants them. mingw-w64's compilers of the win32 thread model offer
// none, and a build for a browser page (LEXORIN_NO_THREADS, from the CMake
// option LEXORIN_THREADS) wants none; what would run on helper threads then
// runs on the calling thread, and no thread header is included.
#pragma once

#include <cstddef>  // defines __GLIBCXX__ and _GLIBCXX_HAS_GTHREADS with libstdc++

#if defined(LEXORIN_NO_THREADS)
#define LEXORIN_HAS_THREADS 0
#elif !defined(__GLIBCXX__) || defined(_GLIBCXX_HAS_GTHREADS)
#define LEXORIN_HAS_THREADS 1
#else
#define LEXORIN_HAS_THREADS 0
#endif

#if LEXORIN_HAS_THREADS
#include <system_error>
#include <thread>
#include <vector>
#endif

// Runs work(0) to work(count - 1) side by side, on threads where they can be
// started (else on the calling thread, which does work(0) in any case), and
// returns when all are done.
template <class Work>
void sideBySide(size_t count, const Work& work) {
#if LEXORIN_HAS_THREADS
    std::vector<std::thread> threads;
    for (size_t k = 1; k < count; ++k) {
        try {
            threads.emplace_back(work, k);
        } catch (const std::system_error&) {
            work(k);
        }
    }
    if (count) work(0);
    for (std::thread& thread : threads) thread.join();
#else
    for (size_t k = 0; k < count; ++k) work(k);
#endif
}
