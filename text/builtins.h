// The compiler's builtins that the fast paths use, each with a portable twin
// for a compiler that has none (GCC and Clang have them all): the one place
// that asks which compiler builds, as sse2.h is for the processor's SSE2.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

// A function the compiler keeps out of line: a rare turn of a hot loop.
#if defined(__GNUC__)
#define LEXORIN_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define LEXORIN_NOINLINE __declspec(noinline)
#else
#define LEXORIN_NOINLINE
#endif

// 1 where the processor keeps a number's most significant byte first.
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
#define LEXORIN_BIG_ENDIAN 1
#else
#define LEXORIN_BIG_ENDIAN 0
#endif

// 1 where lowestSetBit is one instruction, so that a loop may lean on it.
#if defined(__GNUC__)
#define LEXORIN_FAST_BITS 1
#else
#define LEXORIN_FAST_BITS 0
#endif

// Memory that is the program's but must not be read, told to the address
// sanitizer (where it checks the build) so that a read of it is reported.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LEXORIN_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define LEXORIN_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define LEXORIN_POISON(at, bytes) ((void)(at), (void)(bytes))
#define LEXORIN_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

// The place of the lowest set bit; `bits` is not 0.
inline size_t lowestSetBit(uint64_t bits) {
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(bits));
#else
    size_t n = 0;
    while (!(bits & 1)) {
        bits >>= 1;
        ++n;
    }
    return n;
#endif
}

// Adds `n` to `sum`; false, the sum wrapped, when 64 bits cannot hold it.
inline bool addWithoutOverflow(uint64_t& sum, uint64_t n) {
#if defined(__GNUC__)
    return !__builtin_add_overflow(sum, n, &sum);
#else
    sum += n;
    return sum >= n;
#endif
}

// The eight bytes in the opposite order.
inline uint64_t swappedBytes(uint64_t v) {
#if defined(__GNUC__)
    return __builtin_bswap64(v);
#else
    uint64_t r = 0;
    for (int k = 0; k < 8; ++k) {
        r = (r << 8) | (v & 0xFF);
        v >>= 8;
    }
    return r;
#endif
}

// Asks for the cache line of `at` ahead of its use (to be written, with
// prefetchForWriting); only a hint, nothing where the compiler has none.
inline void prefetchForReading(const void* at) {
#if defined(__GNUC__)
    __builtin_prefetch(at);
#else
    (void)at;
#endif
}
inline void prefetchForWriting(const void* at) {
#if defined(__GNUC__)
    __builtin_prefetch(at, 1);
#else
    (void)at;
#endif
}

// A spinning thread's pause between two looks at what it waits for, where the
// processor has one (x86's PAUSE): it lets the other thread of the core run.
inline void spinPause() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
    __builtin_ia32_pause();
#endif
}

// A plain field read and written as an atomic one, with acquire and release.
template <class T>
T loadAcquire(const T& field) {
#if defined(__GNUC__)
    return __atomic_load_n(&field, __ATOMIC_ACQUIRE);
#else
    return std::atomic_load_explicit(reinterpret_cast<const std::atomic<T>*>(&field), std::memory_order_acquire);
#endif
}
template <class T>
void storeRelease(T& field, T value) {
#if defined(__GNUC__)
    __atomic_store_n(&field, value, __ATOMIC_RELEASE);
#else
    std::atomic_store_explicit(reinterpret_cast<std::atomic<T>*>(&field), value, std::memory_order_release);
#endif
}
