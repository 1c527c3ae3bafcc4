/*
 * Keeps an anonymous memory file alive through one descriptor, from which its path, writes and
 * reads all derive.
 */
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MemoryFile::MemoryFile() : m_fd(memfd_create("lexorin-fuzz", 0)) {
    FUZZ_CHECK(m_fd >= 0);
    // The path resolves only in this process and while m_fd stays open.
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile() { close(m_fd); }

void MemoryFile::setBytes(const uint8_t* data, size_t size) {
    // Emptying first keeps the tail of longer earlier contents from surviving a shorter input.
    FUZZ_CHECK(ftruncate(m_fd, 0) == 0);
    size_t done = 0;
    while (done < size) {
        ssize_t n = pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
        FUZZ_CHECK(n > 0);
        done += static_cast<size_t>(n);
    }
}

std::string MemoryFile::bytes() const {
    struct stat info;
    FUZZ_CHECK(fstat(m_fd, &info) == 0);
    std::string out(static_cast<size_t>(info.st_size), '\0');
    size_t done = 0;
    while (done < out.size()) {
        ssize_t n = pread(m_fd, &out[done], out.size() - done, static_cast<off_t>(done));
        // Zero would mean the file shrank after fstat; without this check the loop would never
        // end.
        FUZZ_CHECK(n > 0);
        done += static_cast<size_t>(n);
    }
    return out;
}
