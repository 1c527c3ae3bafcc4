// What the fuzz targets share: files held in memory, and a check that stops the
// run with a message libFuzzer reports as a crash.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Stops the run when a property does not hold. Unlike assert it is never
// compiled out, and it names the property in the crash report.
#define FUZZ_CHECK(condition)                                                          \
    do {                                                                               \
        if (!(condition)) {                                                            \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #condition, __FILE__, \
                         __LINE__);                                                    \
            std::abort();                                                              \
        }                                                                              \
    } while (0)

// A file that lives in memory (memfd) but has a path, so that the code under
// test opens, reads and writes it as any file, without touching the disk.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const char* path() const { return m_path.c_str(); }
    void setBytes(const uint8_t* data, size_t size);
    void setBytes(const std::string& bytes) {
        setBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    std::string bytes() const;

private:
    int m_fd;
    std::string m_path;
};
