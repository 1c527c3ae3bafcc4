// LargePageAllocator: an allocator for a big array that is read at random
// places, as the word table's slots are. On Linux a block of 2 MiB or more is
// aligned to 2 MiB and the kernel is asked to back it with huge pages: with a
// million distinct words the slots take tens of MiB, and in pages of 4 KiB
// nearly every lookup would first miss the TLB. Elsewhere, and for smaller
// blocks, it is the ordinary aligned allocation.
#pragma once

#include <cstddef>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>

#include <cstdlib>
#endif

template <class T>
class LargePageAllocator {
public:
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(size_t n) {
        size_t bytes = n * sizeof(T);
#if defined(__linux__)
        if (bytes >= kHugePage) {
            size_t whole = (bytes + kHugePage - 1) & ~(kHugePage - 1);
            void* block = std::aligned_alloc(kHugePage, whole);
            if (!block) throw std::bad_alloc();
            madvise(block, whole, MADV_HUGEPAGE);  // only advice: without it the block still serves
            return static_cast<T*>(block);
        }
#endif
        return static_cast<T*>(::operator new(bytes, std::align_val_t(alignof(T))));
    }

    void deallocate(T* block, size_t n) {
#if defined(__linux__)
        if (n * sizeof(T) >= kHugePage) {
            std::free(block);
            return;
        }
#endif
        ::operator delete(block, std::align_val_t(alignof(T)));
        (void)n;
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const { return true; }
    template <class U>
    bool operator!=(const LargePageAllocator<U>&) const { return false; }

private:
    static constexpr size_t kHugePage = size_t(2) << 20;
};
