// Whether the C++ library offers std::thread. mingw-w64's compilers of the
// win32 thread model do not; what would run on helper threads then runs on
// the calling thread.
#pragma once

#include <cstddef>  // defines __GLIBCXX__ and _GLIBCXX_HAS_GTHREADS with libstdc++

#if !defined(__GLIBCXX__) || defined(_GLIBCXX_HAS_GTHREADS)
#define LEXORIN_HAS_THREADS 1
#else
#define LEXORIN_HAS_THREADS 0
#endif
