// BlockWriter: writes whole blocks to a file on a thread of its own, one at a
// time, so that whoever fills the blocks goes on with the next meanwhile. The
// bytes reach the file in the order handed over, exactly as with fwrite.
// Where the C++ library has no threads (mingw-w64's win32 thread model), the
// blocks are written at once, on the caller's thread.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>

class BlockWriter {
public:
    explicit BlockWriter(std::FILE* file);
    ~BlockWriter();  // waits for the last block
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    // Hands over a block, once the one before is written. The bytes must stay
    // as they are until the next write() or wait().
    void write(const char* data, size_t size);
    // Waits until every block handed over is written; false when any write failed.
    bool wait();

private:
    struct Worker;
    std::FILE* m_file;
    bool m_failed;
    std::unique_ptr<Worker> m_worker;
};
