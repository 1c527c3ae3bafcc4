// PageBuffer: where the grading pass makes the page. Its bytes are final (each
// line feed already stored as CR LF). It either drains into a page file when
// full, for a pass that writes its page as it goes, or grows, for a pass that
// makes the page of one piece of the text in memory; whoever owns a growing
// buffer hands its bytes on and empties it, so it holds what one piece gives.
#pragma once

#include <cstddef>
#include <cstdlib>

#include "text/text_file.h"

class PageBuffer {
public:
    // A buffer that grows.
    PageBuffer() : m_data(nullptr), m_used(0), m_capacity(0), m_drain(nullptr) {}
    // A buffer of TextWriter::kBufferSize that drains into `drain`.
    explicit PageBuffer(TextWriter& drain) : PageBuffer() {
        m_drain = &drain;
        grow(TextWriter::kBufferSize);
    }
    ~PageBuffer() { std::free(m_data); }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;

    // Room for at least n more bytes: fill from the position given, up to
    // roomEnd(), then hand the end of what was filled to commit().
    char* room(size_t n) {
        if (m_capacity - m_used < n) makeRoom(n);
        return m_data + m_used;
    }
    char* roomEnd() const { return m_data + m_capacity; }
    void commit(char* end) { m_used = static_cast<size_t>(end - m_data); }

    const char* data() const { return m_data; }
    size_t size() const { return m_used; }
    void clear() { m_used = 0; }
    // What is left of a draining buffer goes to its file.
    void drain() {
        if (m_drain && m_used) m_drain->writeRaw(m_data, m_used);
        m_used = 0;
    }

private:
    void makeRoom(size_t n) {
        if (m_drain) drain();
        if (m_capacity - m_used < n) grow(n);
    }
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
    TextWriter* m_drain;
};
