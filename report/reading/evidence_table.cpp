/*
 * Counts how each distinct word was written, using one open-addressing hash table per shard. The
 * hash is split three ways: its top six bits choose the shard, its low bits the first slot to
 * probe, and its top half is the tag stored in the slot. Adding a use finds or appends the word's
 * entry and then updates its counters and kept forms; adding a shard does the same for each entry
 * of the other one. The text behind entries lies in the shard's arena, so views and entry pointers
 * must not be used after a clear.
 */
#include "report/reading/evidence_table.h"

#include <algorithm>
#include <cstring>

namespace {

// Also how Arena::clear finds the start of the open block from m_end, so an open block must have
// exactly this size.
constexpr size_t kArenaBlock = 64 * 1024;
constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

}  // namespace

std::string_view EvidenceTable::Arena::keep(std::string_view bytes) {
    size_t need = bytes.size() + 1;
    // Both pointers start null, which leaves no room, and need is at least 1, so the first call
    // allocates even for an empty word.
    if (static_cast<size_t>(m_end - m_at) < need) {
        // Past a quarter block (16384 bytes) a word gets its own block, so opening a new block
        // abandons fewer than 16384 bytes of the old one.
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

void EvidenceTable::Arena::clear(bool release) {
    if (release || m_blocks.empty()) {
        m_blocks.clear();
        m_at = m_end = nullptr;
        return;
    }
    // The block still open is used again; a long word's block is not.
    char* open = m_at ? m_end - kArenaBlock : nullptr;
    // Holds the open block while m_blocks is cleared, which would otherwise free it.
    std::unique_ptr<char[]> kept;
    for (auto& block : m_blocks)
        if (block.get() == open) kept = std::move(block);
    m_blocks.clear();
    m_at = m_end = nullptr;
    if (kept) {
        m_at = kept.get();
        m_end = m_at + kArenaBlock;
        m_blocks.push_back(std::move(kept));
    }
}

namespace {

void headOf(std::string_view word, uint64_t head[2]) {
    char bytes[16] = {};
    std::memcpy(bytes, word.data(), word.size() < 16 ? word.size() : 16);
    std::memcpy(head, bytes, 16);
}

}  // namespace

uint64_t EvidenceTable::hashOf(std::string_view word) {
    // Seeding with the length keeps words apart that differ only in trailing zero bytes, since the
    // last chunk is zero padded.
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
    // Folds the upper half into the lower, which picks the slot; the upper half, used for shard
    // and tag, stays as it was.
    return hash ^ (hash >> 32);
}

EvidenceTable::Entry& EvidenceTable::Shard::entryOf(std::string_view word, uint64_t hash) {
    // Keeps the slots at most half full, so a probe always meets a free one: 16 slots take 8
    // words, and the ninth doubles them. The returned reference lasts only until the next append,
    // which may move the entries.
    if (2 * (m_entries.size() + 1) > m_slots.size()) grow();
    size_t mask = m_slots.size() - 1;
    uint64_t tag = hash >> 32 << 32;
    uint64_t head[2];
    headOf(word, head);
    for (size_t i = static_cast<size_t>(hash) & mask;; i = (i + 1) & mask) {
        uint64_t slot = m_slots[i];
        if (!slot) {
            // Numbers start at 1, so a used slot is nonzero even when the tag is 0.
            m_slots[i] = tag | (m_entries.size() + 1);
            m_entries.push_back(Entry{{head[0], head[1]}, m_arena.keep(word), WordEvidence()});
            return m_entries.back();
        }
        if ((slot >> 32 << 32) == tag) {
            Entry& entry = m_entries[static_cast<uint32_t>(slot) - 1];
            if (entry.head[0] == head[0] && entry.head[1] == head[1] && entry.word.size() == word.size() &&
                (word.size() <= 16 || entry.word == word))
                return entry;
        }
    }
}

// Slots lack the hash's low half, so each word is hashed again. Entries are distinct and need no
// comparison, and doubling from 16 keeps the size a power of two, as the masks require.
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

// Copies the form because it may belong to another table's arena; a replaced form keeps its bytes
// there until the clear.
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
    // The slots asked for some words ahead, and the entries they name
    // a few words ahead, so that the misses in memory overlap.
    constexpr size_t kSlotsAhead = 16, kEntriesAhead = 8;
    const std::vector<Entry>& from_ = other.m_entries;
    std::vector<uint64_t> hashes(from_.size());
    for (size_t k = 0; k < from_.size(); ++k) hashes[k] = hashOf(from_[k].word);
    for (size_t k = 0; k < from_.size(); ++k) {
        // Word k + 16 has its slot requested now and its entry eight rounds later, when the slot
        // should have arrived. Growth in between only wastes the hint.
        if (k + kSlotsAhead < from_.size()) prefetch(hashes[k + kSlotsAhead]);
        if (k + kEntriesAhead < from_.size()) prefetchEntry(hashes[k + kEntriesAhead]);
        const Entry& from = from_[k];
        WordEvidence& e = entryOf(from.word, hashes[k]).evidence;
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

// Entries and arena must be emptied together, as the entries view the arena's bytes. Kept slots
// are zeroed so that none names a removed entry.
void EvidenceTable::Shard::clear(bool release) {
    if (release) {
        std::vector<Entry>().swap(m_entries);
        std::vector<uint64_t>().swap(m_slots);
    } else {
        m_entries.clear();
        std::fill(m_slots.begin(), m_slots.end(), 0);
    }
    m_arena.clear(release);
}

// The pointer holds until the word's shard next gains a word or is cleared.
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

void EvidenceTable::clear(bool release) {
    for (Shard& shard : m_shards) shard.clear(release);
}
