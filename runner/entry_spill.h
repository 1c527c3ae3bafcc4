// EntrySpill: where a worker of a many-texts run keeps the report entries of
// the texts it graded until the report is written, in a temporary file, so
// that memory does not grow with the texts. Without a temporary file (none can
// be made) they are kept in memory instead.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class EntrySpill {
public:
    EntrySpill();
    ~EntrySpill();
    EntrySpill(const EntrySpill&) = delete;
    EntrySpill& operator=(const EntrySpill&) = delete;

    // Keeps an entry; gives where it lies. False when it could not be kept.
    bool keep(const std::string& entry, uint64_t& at);
    // The entry of `size` bytes kept at `at`; false when it cannot be read.
    bool read(uint64_t at, uint64_t size, std::string& entry);

private:
    std::FILE* m_file;
    std::string m_memory;
    uint64_t m_end = 0;
};
