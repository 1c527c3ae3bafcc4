// PageBuffer: the page as the pass makes it, in memory, a block's worth at a
// time. The bytes are final (each line feed already stored as CR LF); whoever
// owns the buffer hands them to the page file and empties it. It grows as a
// block needs, so its size is bounded by what one block of text can give.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <utility>

class PageBuffer {
public:
    PageBuffer() : m_data(nullptr), m_used(0), m_capacity(0) {}
    ~PageBuffer() { std::free(m_data); }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    // Room for at least n more bytes: fill from the position given, up to
    // roomEnd(), then hand the end of what was filled to commit().
    char* room(size_t n) {
        if (m_capacity - m_used < n) grow(n);
        return m_data + m_used;
    }
    char* roomEnd() const { return m_data + m_capacity; }
    void commit(char* end) { m_used = static_cast<size_t>(end - m_data); }

    const char* data() const { return m_data; }
    size_t size() const { return m_used; }
    void clear() { m_used = 0; }
    void swap(PageBuffer& other) {
        std::swap(m_data, other.m_data);
        std::swap(m_used, other.m_used);
        std::swap(m_capacity, other.m_capacity);
    }

private:
    void grow(size_t n) {
        size_t capacity = m_capacity ? m_capacity : size_t(1) << 16;
        while (capacity - m_used < n) capacity *= 2;
        char* data = static_cast<char*>(std::realloc(m_data, capacity));
        if (!data) std::abort();  // out of memory is a fatal stop
        m_data = data;
        m_capacity = capacity;
    }

    char* m_data;
    size_t m_used;
    size_t m_capacity;
};
