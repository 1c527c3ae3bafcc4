#include "runner/entry_spill.h"

#include "text/file_replacement.h"

EntrySpill::EntrySpill(const std::string& report) : m_report(report) {}

EntrySpill::~EntrySpill() {
    if (m_file) std::fclose(m_file);  // the scratch file goes with its closing
}

namespace {

bool seekTo(std::FILE* file, uint64_t at) {
#ifdef _WIN32
    return _fseeki64(file, static_cast<long long>(at), SEEK_SET) == 0;
#else
    return fseeko(file, static_cast<off_t>(at), SEEK_SET) == 0;
#endif
}

}  // namespace

bool EntrySpill::keep(const std::string& entry, uint64_t& at) {
    at = m_end;
    if (!m_opened) {
        m_opened = true;
        m_file = openScratchFileBeside(m_report);
    }
    if (!m_file) {
        m_memory += entry;
    } else if (!seekTo(m_file, m_end) || std::fwrite(entry.data(), 1, entry.size(), m_file) != entry.size()) {
        return false;
    }
    m_end += entry.size();
    return true;
}

bool EntrySpill::read(uint64_t at, uint64_t size, std::string& entry) {
    if (at + size > m_end) return false;
    if (!m_file) {
        entry.assign(m_memory, static_cast<size_t>(at), static_cast<size_t>(size));
        return true;
    }
    entry.resize(static_cast<size_t>(size));
    return std::fflush(m_file) == 0 && seekTo(m_file, at) &&
           std::fread(&entry[0], 1, entry.size(), m_file) == entry.size();
}
