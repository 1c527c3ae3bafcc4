/*
 * Appends entries end to end in one store, a scratch file or a string, and reads them back by the
 * offset and size that keep() gave.
 */
#include "runner/entry_spill.h"

#include <algorithm>

#include "os/file_system.h"
#include "text/file_replacement.h"

EntrySpill::EntrySpill(const std::string& report) : m_report(report) {}

EntrySpill::~EntrySpill() {
    if (m_file) std::fclose(m_file);  // the scratch file goes with its closing
}

bool EntrySpill::keep(const std::function<bool(const ByteSink&)>& make,
                      uint64_t& at, uint64_t& size) {
    at = m_end;
    size = 0;
    if (!m_opened) {
        // Set before the try, so a failure is not retried and entries never split between file and
        // memory.
        m_opened = true;
        m_file = openScratchFileBeside(m_report);
    }
    if (m_file && !seekFile(m_file, m_end)) return false;
    bool written = true;
    bool made = make([&](const char* bytes, size_t n) {
        if (!m_file) m_memory.append(bytes, n);
        else if (written && std::fwrite(bytes, 1, n, m_file) != n) written = false;
        size += n;
    });
    // Counts the pieces of a failed entry too, so m_end stays the size of m_memory.
    m_end += size;
    return made && written;
}

bool EntrySpill::read(uint64_t at, uint64_t size, const ByteSink& out) {
    if (at + size > m_end) return false;
    if (!m_file) {
        out(m_memory.data() + at, static_cast<size_t>(size));
        return true;
    }
    if (std::fflush(m_file) != 0 || !seekFile(m_file, at)) return false;
    // An entry of 150000 bytes goes out as 65536, 65536 and 18928.
    std::string piece(std::min<uint64_t>(size, 64u << 10), '\0');
    for (uint64_t left = size; left > 0;) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
        if (std::fread(&piece[0], 1, n, m_file) != n) return false;
        out(piece.data(), n);
        left -= n;
    }
    return true;
}
