/*
 * Writes blocks to a C stream, on a background thread where threads are available and directly in
 * the caller otherwise. In the threaded form write() hands over only the pointer, so the block
 * must stay alive and unchanged until wait() or the next write() returns. A short write is
 * remembered for good, and wait() reports it.
 */
#include "text/block_writer.h"

#include "text/threads.h"

#if LEXORIN_HAS_THREADS
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

#if LEXORIN_HAS_THREADS

// One block at a time goes from the caller to the thread: `data` is set while
// a block waits or is being written, and the caller waits for it to clear.
struct BlockWriter::Worker {
    std::mutex lock;
    std::condition_variable changed;
    const char* data = nullptr;
    size_t size = 0;
    bool failed = false;
    bool stop = false;
    // Declared last so that the lock, the condition and the flags are initialised before the
    // thread starts using them.
    std::thread thread;

    explicit Worker(std::FILE* file) : thread([this, file] { run(file); }) {}

    void run(std::FILE* file) {
        std::unique_lock<std::mutex> guard(lock);
        for (;;) {
            changed.wait(guard, [this] { return data != nullptr || stop; });
            // Tests data, not stop, so a block still pending at shutdown is written first.
            if (!data) return;
            const char* block = data;
            size_t n = size;
            // The lock is free during the slow write; data stays set, so waitIdle() keeps the
            // caller from replacing the block.
            guard.unlock();
            bool written = !failed && std::fwrite(block, 1, n, file) == n;  // nothing after a failure
            guard.lock();
            if (!written) failed = true;
            data = nullptr;
            changed.notify_all();
        }
    }

    void waitIdle(std::unique_lock<std::mutex>& guard) {
        changed.wait(guard, [this] { return data == nullptr; });
    }
};

BlockWriter::BlockWriter(std::FILE* file) : m_file(file), m_failed(false), m_worker(new Worker(m_file)) {}

BlockWriter::~BlockWriter() {
    // The result is dropped here, so a caller that needs it must call wait() first.
    wait();
    {
        std::lock_guard<std::mutex> guard(m_worker->lock);
        m_worker->stop = true;
    }
    m_worker->changed.notify_all();
    m_worker->thread.join();
}

void BlockWriter::write(const char* data, size_t size) {
    std::unique_lock<std::mutex> guard(m_worker->lock);
    m_worker->waitIdle(guard);
    m_worker->data = data;
    m_worker->size = size;
    m_worker->changed.notify_all();
}

bool BlockWriter::wait() {
    std::unique_lock<std::mutex> guard(m_worker->lock);
    m_worker->waitIdle(guard);
    return !m_worker->failed && !m_failed;
}

#else

struct BlockWriter::Worker {};

BlockWriter::BlockWriter(std::FILE* file) : m_file(file), m_failed(false) {}

BlockWriter::~BlockWriter() {}

void BlockWriter::write(const char* data, size_t size) {
    if (std::fwrite(data, 1, size, m_file) != size) m_failed = true;
}

bool BlockWriter::wait() { return !m_failed; }

#endif
