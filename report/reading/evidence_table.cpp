#include "report/reading/evidence_table.h"

#include <cstring>

namespace {

constexpr size_t kArenaBlock = 64 * 1024;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

}  // namespace

std::string_view EvidenceTable::Arena::keep(std::string_view bytes) {
    size_t need = bytes.size() + 1;
    if (static_cast<size_t>(m_end - m_at) < need) {
        size_t size = need > kArenaBlock / 4 ? need : kArenaBlock;
        m_blocks.emplace_back(new char[size]);
        char* block = m_blocks.back().get();
        if (size != kArenaBlock) {
            // A long word has a block of its own; the open block stays open.
            std::memcpy(block, bytes.data(), bytes.size());
            block[bytes.size()] = 0;
            return std::string_view(block, bytes.size());
        }
        m_at = block;
        m_end = block + size;
    }
    char* kept = m_at;
    std::memcpy(kept, bytes.data(), bytes.size());
    kept[bytes.size()] = 0;
    m_at += need;
    return std::string_view(kept, bytes.size());
}

void EvidenceTable::Arena::clear() {
    m_blocks.clear();
    m_at = m_end = nullptr;
}

uint64_t EvidenceTable::hashOf(std::string_view word) {
    uint64_t hash = word.size() * kMultiplier;
    const char* p = word.data();
    size_t n = word.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        hash = (hash ^ (hash >> 29) ^ chunk) * kMultiplier;
    }
    if (n) {
        uint64_t chunk = 0;
        std::memcpy(&chunk, p, n);
        hash = (hash ^ (hash >> 29) ^ chunk) * kMultiplier;
    }
    return hash ^ (hash >> 32);
}

EvidenceTable::Entry& EvidenceTable::Shard::entryOf(std::string_view word, uint64_t hash) {
    if (2 * (m_entries.size() + 1) > m_slots.size()) grow();
    size_t mask = m_slots.size() - 1;
    uint64_t tag = hash >> 32 << 32;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        uint64_t slot = m_slots[i];
        if (!slot) {
            m_slots[i] = tag | (m_entries.size() + 1);
            m_entries.push_back(Entry{m_arena.keep(word), WordEvidence()});
            return m_entries.back();
        }
        if ((slot >> 32 << 32) == tag) {
            Entry& entry = m_entries[static_cast<uint32_t>(slot) - 1];
            if (entry.word == word) return entry;
        }
    }
}

void EvidenceTable::Shard::grow() {
    size_t size = m_slots.empty() ? 16 : 2 * m_slots.size();
    m_slots.assign(size, 0);
    size_t mask = size - 1;
    for (size_t k = 0; k < m_entries.size(); ++k) {
        uint64_t hash = hashOf(m_entries[k].word);
        size_t i = static_cast<size_t>(hash) & mask;
        while (m_slots[i]) i = (i + 1) & mask;
        m_slots[i] = (hash >> 32 << 32) | (k + 1);
    }
}

void EvidenceTable::Shard::keepFirst(std::string_view& kept, std::string_view form) {
    if (!form.empty() && (kept.empty() || form < kept)) kept = m_arena.keep(form);
}

void EvidenceTable::Shard::add(std::string_view word, uint64_t hash, std::string_view written, bool abbreviation,
                               Writing writing) {
    WordEvidence& e = entryOf(word, hash).evidence;
    ++e.uses[writing];
    e.abbreviation = e.abbreviation || abbreviation;
    if (writing == kUseCapitalAtStart || writing == kUseCapitalInside) keepFirst(e.capitalised, written);
    else if (writing == kUseCapitals || writing == kUseNoEvidence) keepFirst(e.capitals, written);
}

void EvidenceTable::Shard::add(const Shard& other) {
    for (const Entry& from : other.m_entries) {
        WordEvidence& e = entryOf(from.word, hashOf(from.word)).evidence;
        for (int k = 0; k <= kUseNoEvidence; ++k) e.uses[k] += from.evidence.uses[k];
        e.abbreviation = e.abbreviation || from.evidence.abbreviation;
        keepFirst(e.capitalised, from.evidence.capitalised);
        keepFirst(e.capitals, from.evidence.capitals);
    }
}

const EvidenceTable::Entry* EvidenceTable::Shard::find(std::string_view word, uint64_t hash) const {
    if (m_slots.empty()) return nullptr;
    size_t mask = m_slots.size() - 1;
    uint64_t tag = hash >> 32 << 32;
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        uint64_t slot = m_slots[i];
        if (!slot) return nullptr;
        if ((slot >> 32 << 32) == tag) {
            const Entry& entry = m_entries[static_cast<uint32_t>(slot) - 1];
            if (entry.word == word) return &entry;
        }
    }
}

void EvidenceTable::Shard::clear() {
    m_entries.clear();
    m_slots.clear();
    m_arena.clear();
}

const WordEvidence* EvidenceTable::find(std::string_view word) const {
    uint64_t hash = hashOf(word);
    const Entry* entry = m_shards[shardOf(hash)].find(word, hash);
    return entry ? &entry->evidence : nullptr;
}

size_t EvidenceTable::size() const {
    size_t all = 0;
    for (const Shard& shard : m_shards) all += shard.entries().size();
    return all;
}

void EvidenceTable::clear() {
    for (Shard& shard : m_shards) shard.clear();
}
