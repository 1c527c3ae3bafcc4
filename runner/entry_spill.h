// EntrySpill: where a worker of a many-texts run keeps the report entries of
// the texts it graded until the report is written, in a scratch file beside
// the report, so that memory does not grow with the texts and a full
// temporary folder elsewhere does not matter. The file is made with the first
// entry: a worker that keeps none holds no descriptor for it. Without a
// scratch file (none can be made) the entries are kept in memory instead.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "text/byte_sink.h"

class EntrySpill {
public:
    // `report`: the report's path, beside which the scratch file goes.
    explicit EntrySpill(const std::string& report);
    ~EntrySpill();
    EntrySpill(const EntrySpill&) = delete;
    EntrySpill& operator=(const EntrySpill&) = delete;

    // Keeps an entry handed over a piece at a time by `make`, which calls
    // the function it is given with each piece and gives false when the
    // entry could not be made; gives where it lies and what it came to.
    // False when it could not be made or kept.
    bool keep(const std::function<bool(const ByteSink&)>& make, uint64_t& at,
              uint64_t& size);
    // The entry of `size` bytes kept at `at`, handed to `out` a piece at a
    // time (an entry may be as long as its text); false when it cannot be read.
    bool read(uint64_t at, uint64_t size, const ByteSink& out);

private:
    std::string m_report;
    std::FILE* m_file = nullptr;
    bool m_opened = false;  // the scratch file was tried
    std::string m_memory;
    uint64_t m_end = 0;
};
